/*
 * Holds the page view's zoom state: an index into a table built from the fit factors, which are
 * recomputed whenever the largest page extent or the client size changes. While printing, the
 * factor is the printer's and client-size changes are ignored, so the screen's index and fit come
 * back unchanged after EndPrinting.
 */
#include "shell/page_view_layout.h"

#include "params/length_math.h"

namespace moshu {

PageExtent LargestPage(const LayoutParams& params) {
    // The stored sizes are divided by 100 and rounded half up before truncation: 1250 gives 13 and
    // 1249 gives 12.
    const auto px = [](int32_t v) { return detail::TruncToInt32(v / 100.0 + 0.5); };
    return {static_cast<double>(px(params.maxPageWidth)),
            static_cast<double>(px(params.maxPageHeight))};
}

double PageViewLayout::zoomFactor() const {
    return printing_ ? printFactor_ : table()[ClampZoomIndex(zoomIndex_)];
}

void PageViewLayout::Refit() {
    fit_ = ComputeFitFactors(clientWidth_, clientHeight_, maxWidth_, maxHeight_, threadBound_);
}

void PageViewLayout::SetPageExtent(double maxWidth, double maxHeight, bool threadBound) {
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
    threadBound_ = threadBound;
    Refit();
}

bool PageViewLayout::SetClientSize(int32_t width, int32_t height) {
    if (printing_) return false;
    const double before = zoomFactor();
    clientWidth_ = width;
    clientHeight_ = height;
    Refit();
    // Only a fit entry depends on the client size, so a fixed table entry never reports a change
    // even when the fit factors moved.
    return IsFitIndex(zoomIndex_) && zoomFactor() != before;
}

bool PageViewLayout::ChooseZoom(int64_t index) {
    const int32_t i = ClampZoomIndex(index);
    // An unchanged index returns false, so callers skip the relayout.
    if (i == zoomIndex_) return false;
    zoomIndex_ = i;
    return true;
}

bool PageViewLayout::ZoomIn() {
    return ChooseZoom(ZoomInIndex(zoomIndex_, table()));
}

bool PageViewLayout::ZoomOut() {
    return ChooseZoom(ZoomOutIndex(zoomIndex_, table()));
}

void PageViewLayout::BeginPrinting(double factor) {
    printing_ = true;
    printFactor_ = factor;
}

void PageViewLayout::SetPrintingFactor(double factor) {
    if (printing_) printFactor_ = factor;
}

void PageViewLayout::EndPrinting() {
    printing_ = false;
}

}  // namespace moshu
