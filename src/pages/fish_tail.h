// The fish tails (魚尾) of the centre strip: drawn ornaments of bar, swallow-tail and
// chevron, or a picture from the fishes folder.
#pragma once

#include <cstdint>

#include "pages/draw_context.h"

namespace moshu {

// Fish tail kinds
inline constexpr int32_t FISH_DOWN = 0;        // bar, swallow-tail and chevron
inline constexpr int32_t FISH_UP = 1;          // the same, upside down
inline constexpr int32_t FISH_BAR = 2;         // the bar only
inline constexpr int32_t FISH_NONE = 3;        // nothing
inline constexpr int32_t FISH_PICTURE = 4;     // the picture
inline constexpr int32_t FISH_PICTURE_UP = 5;  // the picture, upside down
inline constexpr int32_t FISH_BAR_TOO = 6;     // the bar only
inline constexpr int32_t FISH_NONE_TOO = 7;    // nothing

// Draws a fish tail of `kind` into the box (x0, y0)–(x1, y1) in BORDER_COLOR, or the picture
// of `picture` (combined by AND when bit 0 of its drawType is set); a picture that cannot be
// loaded falls back to the drawn kind of the same orientation. Returns the height it takes
// (0 when nothing is drawn); unknown kinds draw nothing.
int32_t DrawFishTail(DrawContext& ctx, int32_t kind, const TPictureRef& picture, int32_t x0,
                     int32_t y0, int32_t x1, int32_t y1);

}  // namespace moshu
