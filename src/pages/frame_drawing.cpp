// The background, the border picture, the seals and the positioned texts of a page, and the
// cover pages.
#include "pages/frame_drawing.h"

#include <algorithm>
#include <cmath>

#include "params/length_math.h"

namespace moshu {

namespace {

constexpr int64_t kCoordinateLimit = int64_t{1} << 26;

// Every coordinate passes through this clamp, so the int32 cast and the canvas never see
// out-of-range values from the 64-bit arithmetic.
int32_t Coord(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// trunc(p / q + 0.5) of an exact quotient (q > 0).
int64_t NearestQuotient(int64_t p, int64_t q) {
    // Example: p = 7 and q = 2 give 16 / 4 = 4, which is 3.5 rounded.
    return (2 * p + q) / (2 * q);
}

// nearest(x) = trunc(x + 0.5), clamped.
int64_t Nearest(double x) {
    // NaN maps to 0, and the clamp keeps the cast to int64 defined.
    if (std::isnan(x)) return 0;
    return static_cast<int64_t>(std::trunc(std::clamp(x + 0.5, -1e15, 1e15)));
}

Rect WholePicture(const PictureImage& p) {
    return {0, 0, p.width, p.height};
}

void Stretch(DrawContext& ctx, const PictureImage& p, const Rect& source, int64_t x, int64_t y,
             int64_t width, int64_t height, RasterOp op) {
    ctx.canvas.StretchPicture(p, source, Coord(x), Coord(y), Coord(width), Coord(height), op);
}

// The font a positioned item is drawn with: the attached font of its mark, else the text
// box's own text or note font.
const TFontPara& ItemFont(const DrawContext& ctx, const TextItem& item) {
    // When the item has no mark, or its mark matches no attached font, the box font of the item's
    // kind is used.
    const TBoxPara& box = ctx.style.textBox;
    const TFontPara* font = nullptr;
    if (!item.fontMark.empty()) {
        font = item.textFont ? ctx.attached.FindTextFont(item.fontMark)
                             : ctx.attached.FindZhuFont(item.fontMark);
    }
    if (font) return *font;
    return item.textFont ? box.TEXT_FONT : box.ZHU_FONT;
}

// Widths by a, heights by b, the fallbacks alike so that a substituted glyph keeps the size.
void StretchFont(TFontPara& font, double a, double b) {
    font.WIDTH = detail::ScaleLength(font.WIDTH, a);
    font.WORD_WIDTH = detail::ScaleLength(font.WORD_WIDTH, a);
    font.SIZE = detail::ScaleLength(font.SIZE, b);
    font.WORD_HEIGHT = detail::ScaleLength(font.WORD_HEIGHT, b);
    for (TFontPara& fallback : font.fallbackFonts)
        StretchFont(fallback, a, b);
}

}  // namespace

void DrawBackground(DrawContext& ctx, const PageGeometry& g, int32_t rightPage) {
    const TStyle& style = ctx.style;
    const PixelBox& d = g.background;
    // Without a ground picture, the inclusive background box is filled; FillRect takes exclusive
    // right and bottom ends, hence the +1. A ground picture that fails to load draws nothing at
    // all.
    if (!style.GROUND_IMAGE) {
        ctx.canvas.FillRect(d.left, d.top, Coord(int64_t{d.right} + 1),
                            Coord(int64_t{d.bottom} + 1), style.BACK_COLOR);
        return;
    }
    const auto p = ctx.pictures.Get(PICTURE_GROUND, style.ground.fileName);
    if (!p) return;

    const Rect whole = WholePicture(*p);
    const int64_t width = int64_t{d.right} - d.left;
    const int64_t height = int64_t{d.bottom} - d.top;
    const bool doubleView = ctx.doublePage && g.leftBox.present;
    const bool odd = IsOddPage(ctx, rightPage);
    const RasterOp op = RasterOp::Copy;
    // The middle of the centre strip, where the two halves of a leaf meet.
    const int64_t c = (int64_t{g.leftBox.box.right} + g.rightBox.box.left) / 2;

    switch (style.GROUND_TYPE) {
        case GROUND_SINGLE:
            // In a double view the whole picture is stretched once to the right of c and once to
            // its left, so each half leaf gets a full copy.
            if (doubleView) {
                Stretch(ctx, *p, whole, c, d.top, int64_t{d.right} - c + 1, height, op);
                Stretch(ctx, *p, whole, d.left, d.top, c - d.left, height, op);
                return;
            }
            break;
        case GROUND_MIRROR:
            if (doubleView) {
                Stretch(ctx, *p, whole, c, d.top, int64_t{d.right} - c + 1, height, op);
                // Starting at c − 1 with the negative width d.left − c mirrors the left copy
                // horizontally; an odd single page is mirrored the same way from d.right.
                Stretch(ctx, *p, whole, c - 1, d.top, int64_t{d.left} - c, height, op);
            } else if (odd) {
                Stretch(ctx, *p, whole, d.right, d.top, -(width + 1), height, op);
            } else {
                Stretch(ctx, *p, whole, d.left, d.top, width, height, op);
            }
            return;
        case GROUND_DOUBLE:
            if (!doubleView) {
                // A single page shows one half of the picture: for an 800-pixel picture an odd
                // page takes columns 0–400 and an even page takes columns 399–799.
                const int32_t half = p->width / 2;
                if (odd) {
                    Stretch(ctx, *p, {0, 0, half, p->height}, d.left, d.top, width + 1, height, op);
                } else {
                    Stretch(ctx, *p, {half - 1, 0, half - 1 + half, p->height}, d.left, d.top,
                            width, height, op);
                }
                return;
            }
            // GROUND_DOUBLE in a double view, GROUND_SINGLE in a single view and unknown types
            // fall through to one stretch over the whole rectangle, one pixel wider on an odd
            // single page.
            break;
        default:
            break;
    }
    // GROUND_NORMAL, and the cases above that behave like it.
    Stretch(ctx, *p, whole, d.left, d.top, (!doubleView && odd) ? width + 1 : width, height, op);
}

void DrawBorderPicture(DrawContext& ctx, const PageGeometry& g, int32_t rightPage) {
    const TStyle& style = ctx.style;
    const auto p = ctx.pictures.Get(PICTURE_BORDER, style.border.fileName);
    if (!p) return;
    const RasterOp op = (style.border.drawType & 1) ? RasterOp::And : RasterOp::Copy;
    int64_t x = g.page.left;
    int64_t width = int64_t{g.page.right} - g.page.left;
    const int64_t height = int64_t{g.page.bottom} - g.page.top;
    Rect source = WholePicture(*p);
    if (!ctx.doublePage) {
        // This half leaf's part of the picture, reaching half the strip beyond the page.
        const int64_t half = RoundToPixels(style.banXin.MID_WIDTH / 2);
        const int64_t span = int64_t{g.page.right} - g.page.left;
        // reach is half the strip converted to picture columns, because half the picture spans the
        // page. For example, width 1000, span 400 and half 20 give reach 25 and a 525-column
        // source. An odd page takes columns 0–525, drawn from its left edge; any other page takes
        // columns 475–1000, with its destination moved 20 pixels left.
        const int64_t reach = span > 0 ? NearestQuotient(int64_t{p->width} * half, 2 * span) : 0;
        const int64_t sourceWidth = p->width / 2 + reach;
        int64_t sourceX = 0;
        width += half;
        if (!IsOddPage(ctx, rightPage)) {
            x -= half;
            sourceX = p->width / 2 - reach;
        }
        source = {Coord(sourceX), 0, Coord(sourceX + sourceWidth), p->height};
    }
    Stretch(ctx, *p, source, x, g.page.top, width, height, op);
}

void DrawSeals(DrawContext& ctx, const TypesetPage& page, const BoxGeometry& box) {
    const PixelBox& b = box.box;
    auto edge = [&](int32_t origin, int32_t offset) {
        // Seal offsets are scaled by the zoom before they are rounded to pixels, then added to the
        // box's left or top.
        return int64_t{origin} + RoundToPixels(detail::ScaleLength(offset, ctx.zoom));
    };
    for (const Seal& seal : page.textBox.seals) {
        const auto p = ctx.pictures.Get(PICTURE_IN_TEXT, seal.name);
        if (!p) continue;
        // A seal reaching out of the box is cut at the box's edges, not moved.
        const int64_t x0 = std::max<int64_t>(edge(b.left, seal.left), b.left);
        const int64_t x1 = std::min<int64_t>(edge(b.left, seal.right), b.right);
        const int64_t y0 = std::max<int64_t>(edge(b.top, seal.top), b.top);
        const int64_t y1 = std::min<int64_t>(edge(b.top, seal.bottom), b.bottom);
        // An empty or inverted rectangle would draw a mirrored seal: nothing is drawn.
        if (x1 <= x0 || y1 <= y0) continue;
        Stretch(ctx, *p, WholePicture(*p), x0, y0, x1 - x0, y1 - y0, RasterOp::And);
    }
}

void DrawTextItems(DrawContext& ctx, const std::vector<TextItem>& items, const PixelBox& rect,
                   double a, double b) {
    const int64_t w = int64_t{rect.right} - rect.left + 1;
    const int64_t h = int64_t{rect.bottom} - rect.top + 1;
    for (const TextItem& item : items) {
        // The font is copied, so stretching it never alters the style's font or the attached set's
        // font.
        TFontPara font = ItemFont(ctx, item);
        StretchFont(font, a, b);
        // Item positions are measured in a reference frame scaled onto the rectangle; with no
        // reference size, the rectangle's own size is used, which makes x and y plain pixel
        // offsets. Example: x = 50, referenceWidth 100 and w = 400 place the item 200 pixels right
        // of rect.left.
        const int64_t refW = item.referenceWidth > 0 ? item.referenceWidth : w;
        const int64_t refH = item.referenceHeight > 0 ? item.referenceHeight : h;
        int64_t x = rect.left;
        if (refW > 0) x += int64_t{item.x} * w / refW;
        // MOVE applies only to ALIGN_MOVE fonts, while DOWN always applies; both are scaled by the
        // stretch factors.
        if (font.ALIGN == ALIGN_MOVE) x += Nearest(a * font.MOVE / 100.0);
        int64_t y = rect.top;
        if (refH > 0) y += int64_t{item.y} * h / refH;
        y += Nearest(b * font.DOWN / 100.0);
        // Characters run down a column, each one advancing y by the rounded WORD_HEIGHT.
        const int32_t advance = RoundToPixels(font.WORD_HEIGHT);

        const std::u16string_view text = item.text;
        for (size_t i = 0; i < text.size();) {
            const char32_t cp = CodePointAt(text, i);
            // A code point above U+FFFF occupies a surrogate pair, so its two units are drawn and
            // skipped together.
            const size_t units = cp >= 0x10000 ? 2 : 1;
            // Face, colour and glyph index are chosen again for each character.
            const GlyphChoice choice = ChooseGlyphFont(ctx.faces, font, cp);
            ctx.canvas.SelectFont(choice.font);
            ctx.canvas.SetTextColor(choice.color);
            ctx.canvas.DrawChar(choice.glyphIndex, text.substr(i, units), Coord(x), Coord(y));
            y += advance;
            i += units;
        }
    }
}

void DrawCoverPage(DrawContext& ctx, const TypesetPage& page, const PageGeometry& g) {
    PixelBox rect = g.page;
    if (ctx.doublePage)
        rect.right = Coord(int64_t{rect.left} + (int64_t{rect.right} - rect.left) / 2);
    const int64_t w = int64_t{rect.right} - rect.left + 1;
    const int64_t h = int64_t{rect.bottom} - rect.top + 1;
    if (const auto p = ctx.pictures.Get(PICTURE_COVER, page.pagePicture.name)) {
        Stretch(ctx, *p, WholePicture(*p), rect.left, rect.top, w, h, RasterOp::Copy);
    }
    const TStyle& style = ctx.style;
    // a and b relate the rectangle to the style's page size. With pageWidth 50000, w = 500 gives a
    // = 1.0 in single display and 2.0 in double display, where w is only half the view. A zero
    // page size leaves the factor at 1.
    const double a =
        style.pageWidth > 0 ? double(w) * (ctx.doublePage ? 200.0 : 100.0) / style.pageWidth : 1.0;
    const double b = style.pageHeight > 0 ? double(h) * 100.0 / style.pageHeight : 1.0;
    DrawTextItems(ctx, page.textBox.items, rect, a, b);
}

void DrawFreeTexts(DrawContext& ctx, const TypesetPage& page, const BoxGeometry& box) {
    DrawTextItems(ctx, page.textBox.items, box.box, 1.0, 1.0);
}

}  // namespace moshu
