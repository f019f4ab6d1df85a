// Drawing a marked-up vertical string: the columns of text and head boxes, side notes and the
// texts of the centre strip all go through this routine.
#pragma once

#include <cstdint>
#include <string_view>

#include "pages/draw_context.h"
#include "params/font_para.h"

namespace moshu {

// Draws `text` (internal-form markup of one column) centred on centreX100 in a column
// width100 wide, starting at startY100 (all in hundredths of a device pixel), with
// `textFont` for big characters and `noteFont` for notes (scaled fonts). Returns the y
// (hundredths) where the text ends. In measuring mode nothing is drawn.
int32_t DrawVerticalString(DrawContext& ctx, int32_t centreX100, int32_t width100,
                           int32_t startY100, std::u16string_view text, const TFontPara& textFont,
                           const TFontPara& noteFont);

}  // namespace moshu
