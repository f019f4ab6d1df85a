// The arithmetic of the page view that the widget drives: the zoom index and factor, the fit
// factors for the window's size, zooming in and out, and the printing state that suspends
// the window's fitting while sheets are drawn at the printer's factor.
#pragma once

#include <cstdint>

#include "params/layout_params.h"
#include "shell/zoom_rules.h"

namespace moshu {

// The largest page of the style table at zoom 1, in pixels (MW and MH of the fit factors and
// the printing factor).
struct PageExtent {
    double width = 0;
    double height = 0;
};
PageExtent LargestPage(const LayoutParams& params);

class PageViewLayout {
  public:
    int32_t zoomIndex() const { return zoomIndex_; }
    // s: the entry at the zoom index, or the printing factor while printing.
    double zoomFactor() const;
    const FitFactors& fit() const { return fit_; }
    ZoomTable table() const { return MakeZoomTable(fit_); }

    // The largest page of the style table at zoom 1 (pixels) and whether the book is
    // thread-bound; the fit factors follow. Called when the styles or the display change.
    void SetPageExtent(double maxWidth, double maxHeight, bool threadBound);
    // The client area's size. True when the factor changed (a fit entry is chosen), so the
    // geometry must be rebuilt. Ignored while printing.
    bool SetClientSize(int32_t width, int32_t height);

    // Each returns true when the factor or the index changed; the caller rebuilds the
    // geometry and goes to the current view.
    bool ChooseZoom(int64_t index);  // the zoom box; clamped to 0 … 9
    bool ZoomIn();
    bool ZoomOut();

    bool printing() const { return printing_; }
    void BeginPrinting(double factor);
    void SetPrintingFactor(double factor);  // when the style changes between sheets
    void EndPrinting();

  private:
    void Refit();

    int32_t zoomIndex_ = kDefaultZoomIndex;
    FitFactors fit_;
    double maxWidth_ = 0;
    double maxHeight_ = 0;
    bool threadBound_ = true;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    bool printing_ = false;
    double printFactor_ = 1.0;
};

}  // namespace moshu
