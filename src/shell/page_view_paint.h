// What the page view does around a paint and a jump, without pixels: which views to draw,
// which view becomes current and what the status bar says; and where GoToView scrolls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/composition.h"
#include "shell/page_strip.h"

namespace moshu {

struct PaintPlan {
    std::vector<DrawnView> views;  // to draw, in this order
    int32_t currentView = -1;
    std::u16string statusText;  // for status-bar pane 2; empty when nothing is shown
};

// A paint at scroll position x0: nothing before a text is typeset or while the shell is busy
// (`ready` false). Otherwise the visible views, and the current view made the composition's
// (its pages computed) with the status text of `title`.
PaintPlan PlanPaint(PageComposition& composition, const StripMetrics& metrics, int64_t x0,
                    int32_t clientWidth, const std::u16string& title, bool ready);

// GoToView: the view, clamped to the last, becomes current and the horizontal scroll position
// that makes it the left-most visible view is returned. Nothing when there is no view to
// show: the caller empties the contents pane and clears its typeset flag.
std::optional<int64_t> GoToViewScroll(PageComposition& composition, const StripMetrics& metrics,
                                      int32_t view, int32_t clientWidth);

}  // namespace moshu
