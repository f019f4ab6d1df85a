/*
 * Draws a page's centre strip unless the book type is BOOK_JING_ZHE or BOOK_JUAN_ZHOU. It draws an
 * upper fish tail below the upper section, a lower one below the middle section, thin centred
 * lines above and below them, then the strip's texts. The upper tail's result goes only to
 * PlanStripTexts; the lower one's also sets where the lower line starts.
 */
#include "pages/centre_strip.h"

#include <algorithm>

#include "pages/fish_tail.h"
#include "pages/strip_texts.h"
#include "pages/vertical_string.h"
#include "params/length_math.h"

namespace moshu {

namespace {

// Clamping in int64 before the cast keeps every coordinate within int32.
constexpr int64_t kCoordinateLimit = int64_t{1} << 26;

int32_t Coord(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

void DrawCentreStrip(DrawContext& ctx, const PixelBox& strip, std::u16string_view label) {
    const TStyle& style = ctx.style;
    if (style.BOOK_TYPE == BOOK_JING_ZHE || style.BOOK_TYPE == BOOK_JUAN_ZHOU) return;
    const TBanXinPara& bx = style.banXin;
    const int64_t l = strip.left, r = strip.right, t = strip.top, b = strip.bottom;
    const int64_t w = r - l;
    const int64_t upHeight = RoundToPixels(bx.MID_UP_HEIGHT);
    const int64_t midHeight = RoundToPixels(bx.MID_MID_HEIGHT);

    int32_t upperFish = 0;
    if (bx.MID_UP_HEIGHT > 0) {
        const int64_t y = t + upHeight;
        // The tail's box spans the strip plus one pixel on each side and is as tall as the strip
        // is wide.
        upperFish = DrawFishTail(ctx, bx.UP_FISH_TYPE, bx.upFish, Coord(l - 1), Coord(y),
                                 Coord(r + 1), Coord(y + w));
    }
    int32_t lowerFish = 0;
    // The subtraction is done in int64 and compares parameter units, not pixels.
    if (int64_t{style.textBox.BOX_HEIGHT} - bx.MID_UP_HEIGHT - bx.MID_MID_HEIGHT > 100) {
        const int64_t y = t + upHeight + midHeight;
        lowerFish = DrawFishTail(ctx, bx.DOWN_FISH_TYPE, bx.downFish, Coord(l - 1), Coord(y),
                                 Coord(r + 1), Coord(y + w));
    }

    // The elephant-trunk lines above the upper fish tail and below the lower one.
    if (bx.MID_LINE > 0) {
        // The line's width in pixels is MID_LINE / 100, so values below 100 draw nothing; 250
        // gives 2.
        const int64_t o = bx.MID_LINE / 100;
        if (o > 0) {
            // Centred in the strip: l = 0, r = 20, o = 2 gives x = 9, so the line covers pixels 9
            // and 10.
            const int64_t x = (l + r - o) / 2;
            ctx.canvas.FillRect(Coord(x), Coord(t), Coord(x + o), Coord(t + upHeight),
                                style.BORDER_COLOR);
            ctx.canvas.FillRect(Coord(x), Coord(t + upHeight + midHeight + lowerFish), Coord(x + o),
                                Coord(b), style.BORDER_COLOR);
        }
    }

    // In hundredths of a pixel: l = 10, w = 20 gives a centre of 2000, that is, 20 px.
    const int32_t centre100 = detail::ClampToInt32(l * 100 + w * 50);
    const int32_t width100 = detail::ClampToInt32(w * 100);
    for (const StripText& text : PlanStripTexts(style, strip, label, upperFish, lowerFish)) {
        // The middle section's fonts are the default; the upper and lower sections replace them.
        const TFontPara* textFont = &bx.MID_MID_TEXT_FONT;
        const TFontPara* noteFont = &bx.MID_MID_ZHU_FONT;
        if (text.section == STRIP_UPPER) {
            textFont = &bx.MID_UP_TEXT_FONT;
            noteFont = &bx.MID_UP_ZHU_FONT;
        } else if (text.section == STRIP_LOWER) {
            textFont = &bx.MID_DOWN_TEXT_FONT;
            noteFont = &bx.MID_DOWN_ZHU_FONT;
        }
        DrawVerticalString(ctx, centre100, width100, text.y100, text.text, *textFont, *noteFont);
    }
}

}  // namespace moshu
