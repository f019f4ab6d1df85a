// The characters of a page's boxes: the columns of the text box, its side notes and table
// blocks, and the head box above the frame.
#include "pages/box_drawing.h"

#include <algorithm>

#include "pages/char_drawing.h"
#include "pages/column_text.h"
#include "params/length_math.h"

namespace moshu {

namespace {

// A table block's fonts take its cell pitch as their cell; a glyph larger than the cell is
// reduced in proportion. The fallbacks and the picture-character font follow.
void TakePitch(TFontPara& font, int32_t pitch) {
    const auto take = [pitch](TFontPara& f) {
        const int32_t old = f.WORD_HEIGHT;
        f.WORD_HEIGHT = pitch;
        if (pitch < old && old > 0)
            f.SIZE = detail::ClampToInt32(static_cast<int64_t>(f.SIZE) * pitch / old);
    };
    take(font);
    for (TFontPara& f : font.fallbackFonts)
        take(f);
    for (TFontPara& f : font.pictureCharFonts)
        take(f);
}

// Table blocks: each band's columns are drawn below the bands above it, with a copy of the
// text box whose cells are the block's pitch.
void DrawTableBlocks(CharDrawState& state, const BoxContent& part, const BoxGeometry& box) {
    const double zoom = state.ctx.zoom;
    const TBoxPara& textBox = state.ctx.style.textBox;
    for (const TableBlock& block : part.tables) {
        TBoxPara copy = textBox;
        const int32_t pitch = detail::ClampToInt32(ScaledBy(block.cellPitch, zoom));
        copy.charHeight = copy.zhuHeight = pitch;
        TakePitch(copy.TEXT_FONT, pitch);
        TakePitch(copy.ZHU_FONT, pitch);
        int64_t above = 0;  // scaled length of the bands above, with their rules
        for (const BoxContent& band : block.bands) {
            const int64_t top = static_cast<int64_t>(box.box.top) + Px(detail::ClampToInt32(above));
            DrawBoxText(state, band, box.boundaries, detail::ClampToInt32(top), copy,
                        block.firstColumn);
            above += ScaledBy(band.height, zoom) + textBox.SPLIT_LINE_WIDTH;
            above = std::min<int64_t>(above, detail::kInt32Max);
        }
    }
}

// A head box draws at most this many columns: a damaged parameter file or a note pushed far
// to the left never makes the drawing allocate boundaries without bound.
constexpr int64_t kMaxHeadColumns = 10000;

// Columns the head box needs boundaries for: up to the last column its runs fill, at most
// its column count.
int64_t ColumnsNeeded(const BoxContent& part, int64_t columns) {
    int64_t last = -1;
    for (const ColumnRun& run : part.runs) {
        if (run.columns.empty()) continue;
        last = std::max(last, static_cast<int64_t>(run.firstColumn) +
                                  static_cast<int64_t>(run.columns.size()) - 1);
    }
    return std::min({columns, last + 1, kMaxHeadColumns});
}

}  // namespace

void DrawTextBoxContent(DrawContext& ctx, const TypesetBook& /*book*/, const TypesetPage& page,
                        const BoxGeometry& box) {
    CharDrawState state(ctx);
    const TBoxPara& textBox = ctx.style.textBox;
    DrawBoxText(state, page.textBox, box.boundaries, box.box.top, textBox, 0);
    DrawSideNotes(state, page.textBox, box.box, textBox);
    DrawTableBlocks(state, page.textBox, box);
}

void DrawHeadBox(DrawContext& ctx, const TypesetPage& page, const BoxGeometry& box) {
    const TStyle& style = ctx.style;
    const TBoxPara& head = style.headBox;
    const BoxContent& part = page.headBox;
    if (part.runs.empty()) return;

    // Above the frame: the frame's top line stands OUT_H + SPACE_UD + IN_H above the text.
    const int64_t frameTop = static_cast<int64_t>(box.box.top) - LinePixels(style.IN_LINE_WIDTH_H) -
                             Px(style.SPACE_UP_DOWN) - LinePixels(style.OUT_LINE_WIDTH_H);
    const int64_t raise = style.raisedHead ? Px(style.textBox.charHeight) : 0;
    const int64_t bottom = frameTop - 1 - raise;
    const int64_t top = bottom - Px(head.BOX_HEIGHT);
    const int64_t l = box.box.left;
    const int64_t r = box.box.right;
    const int64_t split = LinePixels(head.SPLIT_LINE_WIDTH);
    const int64_t n = part.columnCount > 0 ? part.columnCount : std::max(1, head.LINES);

    // The boundaries of the head box's columns, as those of the text box are made.
    std::vector<ColumnBoundary> bounds;
    const int64_t needed = ColumnsNeeded(part, n);
    const int32_t t = detail::ClampToInt32(top);
    for (int64_t i = 0; i <= needed && i < n; ++i) {
        const double step =
            static_cast<double>(i) * static_cast<double>(r + split - l) / static_cast<double>(n);
        bounds.push_back(ColumnBoundary{detail::ClampToInt32(r - Nearest(step)), t});
    }
    if (needed >= n) bounds.push_back(ColumnBoundary{detail::ClampToInt32(l - split - 1), t});

    CharDrawState state(ctx);
    DrawBoxText(state, part, bounds, t, head, 0);
}

}  // namespace moshu
