// Box normalisation, page sizes of a style and the maxima of a set.
#include <algorithm>
#include <cmath>

#include "params/layout_params.h"
#include "params/length_math.h"

namespace moshu {

using detail::ClampToInt32;

int32_t RoundToPixels(int32_t v) {
    // |v / 100 + 0.5| stays far inside the int32 range, so the conversion is always defined.
    return static_cast<int32_t>(std::trunc(static_cast<double>(v) / 100.0 + 0.5));
}

void NormalizeBoxColumns(TBoxPara& box) {
    // LINES is a divisor below. Neither the file reader nor the box dialog checks it, so a
    // count below 1 is raised to 1 here and the box keeps the raised value: nothing ever
    // divides by zero and a saved set holds a usable count.
    box.LINES = std::max<int32_t>(box.LINES, 1);

    // A whole number of column pitches, the split rule between adjacent columns. Integer
    // divisions truncate toward zero, as C++ does; int64 keeps hostile sums exact.
    const int64_t split = box.SPLIT_LINE_WIDTH;
    const int64_t pitch = (static_cast<int64_t>(box.BOX_WIDTH) + split) / box.LINES;
    box.columnWidth = ClampToInt32(pitch - split);
    box.BOX_WIDTH = ClampToInt32(box.LINES * pitch - split);
}

void NormalizeBoxCharacters(TBoxPara& box) {
    // The two counts are divisors; raised to 1 as LINES is above.
    box.TEXT_PER_LINE = std::max<int32_t>(box.TEXT_PER_LINE, 1);
    box.ZHU_PER_LINE = std::max<int32_t>(box.ZHU_PER_LINE, 1);

    // A whole number of big characters between the top and bottom space.
    const int64_t spaces = static_cast<int64_t>(box.TOP_SPACE) + box.BOTTOM_SPACE;
    const int64_t charHeight = (box.BOX_HEIGHT - spaces) / box.TEXT_PER_LINE;
    box.charHeight = ClampToInt32(charHeight);
    box.BOX_HEIGHT = ClampToInt32(spaces + box.TEXT_PER_LINE * charHeight);
    box.zhuHeight = ClampToInt32(box.TEXT_PER_LINE * charHeight / box.ZHU_PER_LINE);
}

void NormalizeBox(TBoxPara& box) {
    NormalizeBoxColumns(box);
    NormalizeBoxCharacters(box);
}

namespace {

int64_t R(int32_t v) {
    return RoundToPixels(v);
}

// The page width in whole pixels for the display mode. A book type other than 0 and 1 is
// treated as a scroll (2), as the parameter file reads and writes any other value.
int64_t PageWidthPixels(const TStyle& s, bool doublePage) {
    const int32_t m = s.banXin.MID_WIDTH;
    const int32_t b = s.textBox.BOX_WIDTH;
    const int64_t inV = R(s.IN_LINE_WIDTH_V);
    const int64_t spaceLR = R(s.SPACE_LEFT_RIGHT);
    const int64_t outV = R(s.OUT_LINE_WIDTH_V);
    const int32_t halfMid = static_cast<int32_t>((static_cast<int64_t>(m) + 1) / 2);

    if (s.BOOK_TYPE == BOOK_XIAN_ZHUANG) {
        if (doublePage) return R(m) + 2 * (spaceLR + 2 * inV + outV + R(b));  // full sheet
        return R(halfMid) + 2 * inV + spaceLR + outV + R(b);                  // half sheet
    }
    const int64_t fold = R(m) + 2 * inV + R(b);
    if (doublePage) return 2 * fold;
    if (s.BOOK_TYPE == BOOK_JING_ZHE) return fold;
    return R(s.textBox.SPLIT_LINE_WIDTH) + R(b);
}

int64_t PageHeightPixels(const TStyle& s) {
    return R(s.textBox.BOX_HEIGHT) + R(s.headBox.BOX_HEIGHT) +
           2 * (R(s.SPACE_UP_DOWN) + R(s.IN_LINE_WIDTH_H) + R(s.OUT_LINE_WIDTH_H));
}

}  // namespace

void ComputePageSize(TStyle& style, bool doublePage) {
    style.pageHeight = ClampToInt32(100 * PageHeightPixels(style));
    style.pageWidth = ClampToInt32(100 * PageWidthPixels(style, doublePage));
}

void RecomputeStyleSizes(TStyle& style, bool doublePage) {
    NormalizeBox(style.textBox);
    NormalizeBox(style.headBox);
    ComputePageSize(style, doublePage);
}

void RecomputeMaxima(LayoutParams& set, bool doublePage) {
    int64_t maxWidth = 0;
    int64_t maxHeight = 0;
    for (TStyle& style : set.styles) {
        ComputePageSize(style, doublePage);
        maxWidth = std::max<int64_t>(maxWidth, style.pageWidth);
        // A raised column needs room for one more big character above the page.
        const int64_t raise = style.raisedHead ? style.textBox.charHeight : 0;
        maxHeight = std::max<int64_t>(maxHeight, style.pageHeight + raise);
    }
    set.maxPageWidth = ClampToInt32(maxWidth);
    set.maxPageHeight = ClampToInt32(maxHeight);
    for (TStyle& style : set.styles) {
        style.padWidth = ClampToInt32(static_cast<int64_t>(set.maxPageWidth) - style.pageWidth);
        style.padHeight = ClampToInt32(static_cast<int64_t>(set.maxPageHeight) - style.pageHeight);
    }
    CopyMaximaToCovers(set);
}

void CopyMaximaToCovers(LayoutParams& set) {
    if (set.styles.empty()) return;
    const TBoxPara& first = set.styles.front().textBox;
    for (TStyleBase& cover : set.coverStyles) {
        cover.pageWidth = set.maxPageWidth;
        cover.pageHeight = set.maxPageHeight;
        cover.textBox.BOX_WIDTH = first.BOX_WIDTH;
        cover.textBox.BOX_HEIGHT = first.BOX_HEIGHT;
    }
}

}  // namespace moshu
