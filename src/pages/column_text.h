// The columns of a box part: each column string cut into its segments, the column tags of
// each segment read and removed, and the rest drawn as a vertical string.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pages/char_drawing.h"
#include "pages/page_geometry.h"
#include "typeset/typeset_book.h"

namespace moshu {

// One column string centred at centreX in a column `width` wide, from startY (x100), with the
// box's text and note fonts.
void DrawColumnText(CharDrawState& state, std::u16string_view text, int64_t centreX, int64_t width,
                    int64_t startY, const TFontPara& textFont, const TFontPara& noteFont);

// Every column run of a part: entry i of a run fills column columnOffset + firstColumn + i
// between the boundaries of that column; boxTop is the top of the box in pixels, `box` the
// (scaled) box record whose fonts, TOP_SPACE and SPLIT_LINE_WIDTH apply. Columns without
// both boundaries are left out.
void DrawBoxText(CharDrawState& state, const BoxContent& part,
                 const std::vector<ColumnBoundary>& boundaries, int32_t boxTop, const TBoxPara& box,
                 int64_t columnOffset);

// The side notes of a part beside their columns, each in the font of its side-note set.
void DrawSideNotes(CharDrawState& state, const BoxContent& part, const PixelBox& boxRect,
                   const TBoxPara& box);

}  // namespace moshu
