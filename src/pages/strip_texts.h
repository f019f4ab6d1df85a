// What the centre strip says and where: the upper text (the book title), the middle text with
// the leaf number in one of the page-number styles, and the lower text, each as a marked-up
// string and a start y for the vertical string drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_geometry.h"
#include "params/layout_params.h"

namespace moshu {

// The section a text belongs to chooses its pair of strip fonts.
inline constexpr int32_t STRIP_UPPER = 0;   // MID_UP_TEXT_FONT / MID_UP_ZHU_FONT
inline constexpr int32_t STRIP_MIDDLE = 1;  // MID_MID_TEXT_FONT / MID_MID_ZHU_FONT
inline constexpr int32_t STRIP_LOWER = 2;   // MID_DOWN_TEXT_FONT / MID_DOWN_ZHU_FONT

struct StripText {
    int32_t section = STRIP_UPPER;
    std::u16string text;
    int32_t y100 = 0;  // start y, hundredths of a pixel
};

// A leaf label split at every "|": upper text, middle text, lower text, leaf number and (for
// one number per page) the second page's number.
std::vector<std::u16string> SplitLeafLabel(std::u16string_view label);

// The texts of the strip `strip` of the scaled style, in drawing order; `upperFishHeight`
// and `lowerFishHeight` are the heights the fish tails took (0 when none was drawn).
std::vector<StripText> PlanStripTexts(const TStyle& scaledStyle, const PixelBox& strip,
                                      std::u16string_view label, int32_t upperFishHeight,
                                      int32_t lowerFishHeight);

}  // namespace moshu
