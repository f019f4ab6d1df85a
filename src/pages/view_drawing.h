// Drawing one view: a single page, a double view of two pages, or a cover, in the order that
// lets each layer cover the one before.
#pragma once

#include <string>
#include <vector>

#include "pages/draw_context.h"
#include "pages/page_geometry.h"
#include "typeset/typeset_book.h"

namespace moshu {

struct ViewRequest {
    int32_t rightPage = -1;  // the right or only page
    int32_t leftPage = -1;   // the left page of a double view; negative when there is none
    // The centre-strip text of the view's leaf (LeafLabelOfPage).
    std::u16string leafLabel;
    ViewPlacement placement;
};

// The label of the leaf a page belongs to: entry (page − HasCover) / 2, empty when there is
// none.
std::u16string LeafLabelOfPage(const std::vector<std::u16string>& leafLabels, int32_t page,
                               int32_t hasCover);

// Draws the view with ctx.style (the style of its right page) and returns its geometry. A
// right page outside the book draws nothing.
PageGeometry DrawView(DrawContext& ctx, const TypesetBook& book, const ViewRequest& view);

}  // namespace moshu
