// Placing one glyph in its cell: the offsets of the font's alignment, the choice of the font
// that has the glyph, and the drawing itself.
#include <algorithm>
#include <cmath>

#include "fonts/system_font.h"
#include "pages/char_drawing.h"
#include "params/length_math.h"

namespace moshu {

namespace {

// Doubles beyond this are treated as this (far beyond any page, far inside int64).
constexpr double kLimit = 4.0e15;

int64_t ClampDouble(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
}

bool NameHas(const std::u16string& name, std::u16string_view part) {
    return name.find(part) != std::u16string::npos;
}

}  // namespace

CharDrawState::CharDrawState(DrawContext& context) : ctx(context) {
    const int32_t m = context.style.punctuation.BIAODIAN_TYPE;
    mode = (m >= BIAODIAN_NO && m <= BIAODIAN_ZHINENG) ? m : BIAODIAN_NO;
}

void CharDrawState::UniteDrawn(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (!haveDrawn) {
        drawnLeft = left;
        drawnTop = top;
        drawnRight = right;
        drawnBottom = bottom;
        haveDrawn = true;
        return;
    }
    drawnLeft = std::min(drawnLeft, left);
    drawnTop = std::min(drawnTop, top);
    drawnRight = std::max(drawnRight, right);
    drawnBottom = std::max(drawnBottom, bottom);
}

int64_t Nearest(double v) {
    return ClampDouble(std::trunc(v + 0.5));
}

int32_t LinePixels(int32_t scaled) {
    if (scaled <= 0) return 0;
    return std::max(1, Px(scaled));
}

int64_t ScaledBy(int64_t v, double zoom) {
    return ClampDouble(std::trunc(static_cast<double>(v) * zoom));
}

int32_t ToPixel(int64_t v100) {
    return detail::ClampToInt32(v100 / 100);
}

CellOffset GlyphOffsets(const TFontPara& font, int32_t cw, int32_t ch, int32_t kind, int64_t w,
                        int64_t a) {
    const int64_t free = w - static_cast<int64_t>(cw) * 100;
    CellOffset o;
    switch (font.ALIGN) {
        case ALIGN_LEFT:
            o.dx = 0;
            break;
        case ALIGN_RIGHT:
            o.dx = free;
            break;
        case ALIGN_CLOSE:
            // Close to the middle of the column: each note line hugs the other.
            if (kind == LINE_NOTE_RIGHT)
                o.dx = free / 8;
            else if (kind == LINE_NOTE_LEFT)
                o.dx = Nearest(static_cast<double>(free) * 0.875);
            else
                o.dx = free / 2;
            break;
        case ALIGN_MOVE:
            o.dx = free / 2 + font.MOVE;
            break;
        default:  // ALIGN_MID, and any value a damaged file may hold
            o.dx = free / 2;
            break;
    }
    o.dy = (a - static_cast<int64_t>(ch) * 100) / 2 + font.DOWN;
    // These faces draw their glyphs off the centre of the em; the corrections were measured
    // on them.
    if (NameHas(font.NAME, u"神奇"))
        o.dy = ClampDouble(
            std::trunc(static_cast<double>(o.dy) - 0.03 * static_cast<double>(a) - 0.5));
    if (NameHas(font.NAME, u"康熙")) {
        o.dx = ClampDouble(std::trunc(static_cast<double>(o.dx) + 0.07 * font.WORD_HEIGHT));
        o.dy = ClampDouble(std::trunc(static_cast<double>(o.dy) + 0.04 * font.WORD_HEIGHT));
    }
    return o;
}

GlyphChoice PickGlyph(FaceCache& faces, const TFontPara& font, const SystemFont& main,
                      char32_t codePoint) {
    if (main.face) {
        if (const uint32_t glyph = main.face->GlyphIndex(codePoint)) {
            GlyphChoice choice;
            choice.font = main;
            choice.color = font.COLOR;
            choice.glyphIndex = glyph;
            return choice;
        }
    }
    return ChooseGlyphFont(faces, font, codePoint);
}

void EmitGlyph(Canvas& canvas, const GlyphChoice& choice, uint32_t color, std::u16string_view units,
               std::u16string_view written, int32_t x, int32_t y) {
    if (canvas.measuring() || choice.font.emHeight <= 0) return;
    // The colour in force before is restored: a fallback's colour belongs to its glyph only.
    const uint32_t previous = canvas.textColor();
    canvas.SelectFont(choice.font);
    canvas.SetTextColor(color);
    canvas.DrawChar(choice.glyphIndex, units, written, x, y);
    canvas.SetTextColor(previous);
}

std::u16string WrittenText(std::u16string_view units) {
    // The vertical forms and the marks they are made from. A form made from two marks stands
    // for the one classical texts set vertically use: the corner brackets 「」『』 (the typeset
    // columns no longer tell them from the quotation marks “”‘’).
    static constexpr std::u16string_view kForms =
        u"︱﹃﹄﹁﹂︙︑︒︿﹀︽︾︻︼︗︘︕︵︶︐︓︔︖︹︺︷︸";
    static constexpr std::u16string_view kMarks =
        u"—『』「」…、。〈〉《》【】〖〗！（），：；？［］｛｝";
    static_assert(kForms.size() == kMarks.size());
    if (units.size() == 1) {
        const std::size_t at = kForms.find(units[0]);
        if (at != std::u16string_view::npos) return std::u16string(1, kMarks[at]);
    }
    return std::u16string(units);
}

void DrawCharAtPixel(CharDrawState& state, const TFontPara& font, std::u16string_view text,
                     int32_t x, int32_t y, const uint32_t* forcedColor) {
    if (text.empty()) return;
    const char32_t cp = CodePointAt(text, 0);
    const std::u16string_view units = text.substr(0, cp > 0xFFFF ? 2 : 1);
    const SystemFont main = MakeSystemFont(state.ctx.faces, font);
    const GlyphChoice choice = PickGlyph(state.ctx.faces, font, main, cp);
    EmitGlyph(state.ctx.canvas, choice, forcedColor ? *forcedColor : choice.color, units, u"", x,
              y);
}

}  // namespace moshu
