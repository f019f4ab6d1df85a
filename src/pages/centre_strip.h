// The centre strip (版心) of a thread-bound leaf: the fish tails, the elephant-trunk lines and
// the texts of the leaf label.
#pragma once

#include <string_view>

#include "pages/draw_context.h"
#include "pages/page_geometry.h"

namespace moshu {

// Draws the strip into `strip` (from the view's geometry) with the leaf's label ("upper|
// middle|lower|number[|second number]"). Accordion and scroll books have no strip: nothing
// is drawn for them.
void DrawCentreStrip(DrawContext& ctx, const PixelBox& strip, std::u16string_view label);

}  // namespace moshu
