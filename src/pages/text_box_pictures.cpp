// The pictures set into the text box, drawn before the frame lines, and the gaps they make in
// the column rules; then the pictures inside the bands of table blocks.
#include <algorithm>
#include <cmath>

#include "pages/box_drawing.h"
#include "pages/char_drawing.h"
#include "params/length_math.h"
#include "pictures/picture_files.h"

namespace moshu {

namespace {

int32_t P(int64_t v) {
    return detail::ClampToInt32(v);
}

// px() of an unscaled length of the typeset result.
int64_t PxOf(int64_t unscaled, double zoom) {
    return Px(P(ScaledBy(unscaled, zoom)));
}

// The source rectangle of a piece: its crop of the image, the full height. A piece without a
// crop shows the whole image.
Rect CropOf(const PicturePiece& piece, const PictureImage& image) {
    if (piece.cropWidth <= 0) return Rect{0, 0, image.width, image.height};
    const int64_t right = static_cast<int64_t>(piece.cropStart) + piece.cropWidth;
    return Rect{piece.cropStart, 0, P(right), image.height};
}

RasterOp OpOf(const Picture& picture) {
    return (picture.flags & PICTURE_FLAG_1) ? RasterOp::And : RasterOp::Copy;
}

const Picture* PictureOf(const TypesetBook& book, const PicturePiece& piece) {
    if (piece.picture < 0 || static_cast<std::size_t>(piece.picture) >= book.pictures.size())
        return nullptr;
    return &book.pictures[static_cast<std::size_t>(piece.picture)];
}

// The rules that bound a picture: a band SPLIT thick along the chosen edges of its cells.
void DrawPictureBands(Canvas& canvas, int32_t flags, int64_t l, int64_t t, int64_t r, int64_t b,
                      int64_t split, uint32_t color) {
    if (split <= 0) return;
    if (flags & 0x10) canvas.FillRect(P(l), P(t), P(r + 1), P(t + split), color);
    if (flags & 0x20) canvas.FillRect(P(l), P(b - split + 1), P(r + 1), P(b + 1), color);
    if (flags & 0x40) canvas.FillRect(P(r - split + 1), P(t), P(r + 1), P(b + 1), color);
    if (flags & 0x80) canvas.FillRect(P(l), P(t), P(l + split), P(b + 1), color);
}

}  // namespace

void DrawTextBoxPictures(DrawContext& ctx, const TypesetBook& book, const TypesetPage& page,
                         BoxGeometry& box) {
    const TStyle& style = ctx.style;
    const TBoxPara& tb = style.textBox;
    const double zoom = ctx.zoom;
    const BoxContent& part = page.textBox;
    const int64_t c = tb.charHeight;
    const int64_t t0 = Px(tb.TOP_SPACE);
    const int64_t split = LinePixels(tb.SPLIT_LINE_WIDTH);
    const int64_t lines = std::max(1, tb.LINES);
    const int64_t columns = part.columnCount > 0 ? part.columnCount : lines;
    const std::vector<ColumnBoundary>& bounds = box.boundaries;
    const int64_t count = static_cast<int64_t>(bounds.size());
    const PixelBox& r = box.box;
    if (box.gaps.size() < bounds.size()) box.gaps.resize(bounds.size());

    for (const PicturePiece& piece : part.pictures) {
        const Picture* picture = PictureOf(book, piece);
        if (!picture || c <= 0) continue;
        // The cells of the reserved rectangle (its y and height are unscaled lengths that are
        // whole cells, so the quotient by the scaled cell is rounded).
        const double scaledY = static_cast<double>(piece.y) * zoom;
        const double scaledEnd = (static_cast<double>(piece.y) + piece.height) * zoom;
        const int64_t r0 = std::max<int64_t>(0, Nearest(scaledY / static_cast<double>(c)));
        const int64_t r1 = std::max<int64_t>(r0, Nearest(scaledEnd / static_cast<double>(c)) - 1);
        const int64_t top = r.top + Px(P(r0 * c)) + t0;
        const int64_t bottom = r.top + Px(P((r1 + 1) * c));

        const int64_t a = piece.firstPageColumn;
        const int64_t b = std::max<int64_t>(a, piece.lastPageColumn);
        int64_t right = 0, left = 0;
        if (columns == lines && a >= 0 && b + 1 < count) {
            right = bounds[static_cast<std::size_t>(a)].x;
            left = bounds[static_cast<std::size_t>(b + 1)].x - split - 1;
        } else {
            // Proportional to the style's column count (in double: a piece's columns come
            // from the typeset result and may be anything).
            const double w = static_cast<double>(r.right) - r.left;
            right = r.right - static_cast<int64_t>(std::clamp(
                                  std::trunc(w * static_cast<double>(a) / lines), -1e12, 1e12));
            left = r.right - static_cast<int64_t>(std::clamp(
                                 std::trunc(w * static_cast<double>(b + 1) / lines), -1e12, 1e12));
        }
        const int64_t cellLeft = left, cellRight = right;

        int64_t drawTop = top;
        if (picture->fitMode == PICTURE_FIT_HEIGHT) {
            right = r.right - PxOf(piece.x, zoom);
            left = right - PxOf(piece.width, zoom);
        } else if (picture->fitMode == PICTURE_FIT_WIDTH) {
            // drawY counts from the top of the text area, like the cells: the top space lies
            // above both, or the image would stand that much higher than its cells.
            drawTop = r.top + t0 + PxOf(picture->drawY, zoom);
        }
        // Accordion books: a picture may reach into the margin between the pages.
        if (style.BOOK_TYPE == BOOK_JING_ZHE && (picture->flags & PICTURE_FLAG_4)) {
            const int64_t halfMid = Px(style.banXin.MID_WIDTH / 2);
            if (a == 0) right = r.right + 1 + halfMid;
            if (b == columns - 1) left = r.left - halfMid - 1;
        }

        if (const auto image = ctx.pictures.Get(PICTURE_IN_TEXT, picture->name)) {
            const int64_t height = static_cast<int64_t>(
                std::trunc(static_cast<double>(picture->drawHeight / 100) * zoom));
            ctx.canvas.StretchPicture(*image, CropOf(piece, *image), P(left), P(drawTop),
                                      P(right - left), P(height), OpOf(*picture));
        }
        DrawPictureBands(ctx.canvas, picture->flags, cellLeft, top, cellRight, bottom, split,
                         style.BORDER_COLOR);

        if ((picture->flags & PICTURE_FLAG_1) && (picture->flags & PICTURE_FLAG_NO_OBSTACLE))
            continue;
        const int64_t y0 = r0 == 0 ? r.top - 1 : top - 1;
        const int64_t y1 =
            r1 >= static_cast<int64_t>(tb.TEXT_PER_LINE) - 1 ? r.bottom + 1 : bottom + 1;
        for (std::size_t j = 0; j < bounds.size(); ++j) {
            if (bounds[j].x > cellLeft && bounds[j].x < cellRight)
                box.gaps[j].push_back(RuleGap{P(y0), P(y1)});
        }
    }

    // Pictures inside the bands of table blocks, placed from the block's first column.
    for (const TableBlock& block : part.tables) {
        if (block.firstColumn < 0 || block.firstColumn >= count) continue;
        const int64_t x0 = bounds[static_cast<std::size_t>(block.firstColumn)].x;
        for (const BoxContent& band : block.bands) {
            for (const PicturePiece& piece : band.pictures) {
                const Picture* picture = PictureOf(book, piece);
                if (!picture) continue;
                const auto image = ctx.pictures.Get(PICTURE_IN_TEXT, picture->name);
                if (!image) continue;
                const int64_t m = PxOf(piece.width, zoom);
                const int64_t x = x0 - PxOf(piece.x, zoom) - m;
                const int64_t y = r.top + PxOf(band.top, zoom) + PxOf(piece.y, zoom);
                ctx.canvas.StretchPicture(*image, CropOf(piece, *image), P(x), P(y), P(m),
                                          P(PxOf(piece.height, zoom)), OpOf(*picture));
            }
        }
    }
}

}  // namespace moshu
