/*
 * Turns a scroll position into a paint plan and a view index into a scroll position. Both go
 * through the shared composition and change its current view.
 */
#include "shell/page_view_paint.h"

namespace moshu {

PaintPlan PlanPaint(PageComposition& composition, const StripMetrics& metrics, int64_t x0,
                    int32_t clientWidth, const std::u16string& title, bool ready) {
    PaintPlan plan;
    if (!ready) return plan;
    plan.views = VisibleViews(metrics, composition, x0, clientWidth);
    plan.currentView = CurrentViewOf(plan.views, clientWidth);
    if (plan.currentView < 0) return plan;
    // The composition follows the paint, and its pages are computed before the status text reads
    // them.
    composition.ViewIndex = plan.currentView;
    composition.UpdateCurrentPages();
    plan.statusText = composition.StatusText(title);
    return plan;
}

std::optional<int64_t> GoToViewScroll(PageComposition& composition, const StripMetrics& metrics,
                                      int32_t view, int32_t clientWidth) {
    if (!composition.GoToView(view)) return std::nullopt;
    // After GoToView the composition's ViewIndex is the view reached, so the scroll lands on the
    // clamped view.
    return ViewX(metrics, composition, composition.ViewIndex, clientWidth);
}

}  // namespace moshu
