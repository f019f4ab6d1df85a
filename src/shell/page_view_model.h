// The page view without pixels: the book shown, the zoom and its fit entries, the strip's
// metrics and scroll sizes, which views a scroll position shows and which one is current,
// where GoToView scrolls, the arrow keys and the status text. The widget asks this model and
// draws what it says; the rules live here, where tests reach them without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/font_faces.h"
#include "pages/composition.h"
#include "shell/book_render.h"
#include "shell/document.h"
#include "shell/page_strip.h"
#include "shell/page_view_layout.h"
#include "shell/page_view_paint.h"
#include "shell/source_lookup.h"

namespace moshu {

// A rectangle on the strip, in screen pixels at the zoom (x to the right, y down, the strip's
// left end at 0).
struct StripRect {
    int64_t x = 0;
    int64_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class PageViewModel {
  public:
    PageViewModel();
    ~PageViewModel();

    // The typeset document to show (null: nothing). The zoom and the view index survive a
    // new book as far as it has views; the caller then goes to currentView().
    void SetBook(std::shared_ptr<const Document> book);
    const std::shared_ptr<const Document>& book() const { return book_; }
    // The client area's size. True when a fit entry changed the zoom.
    bool SetClientSize(int32_t width, int32_t height);

    bool HasBook() const { return book_ && ViewCount() > 0; }
    int32_t ViewCount() const;
    int32_t currentView() const { return currentView_; }
    bool doublePage() const { return book_ && book_->doublePage(); }
    int32_t zoomIndex() const { return layout_.zoomIndex(); }
    double zoom() const { return layout_.zoomFactor(); }
    const StripMetrics& metrics() const { return metrics_; }
    const ScrollSizes& scrollSizes() const { return sizes_; }
    // The zoom the strip is laid out at: the screen's, also while sheets are printed at the
    // printer's factor (the screen keeps showing the book meanwhile).
    double stripZoom() const { return stripZoom_; }
    PageViewLayout& layout() { return layout_; }
    bool printing() const { return layout_.printing(); }
    // Dragging moves the strip vertically only when a page is taller than the client area.
    bool DragsVertically() const;

    // Where the image of `view` lies on the strip.
    StripRect ViewRect(int32_t view);
    // The views a paint at scroll position `x0` draws, and the current view and status text
    // it leaves. The current view follows.
    PaintPlan Paint(int64_t x0);
    // The views to draw at x0, without changing the current view.
    std::vector<int32_t> VisibleViews(int64_t x0) const;
    // Makes `view` (clamped to the last) current; the horizontal scroll position that makes
    // it the left-most visible view, nothing when there is no view.
    std::optional<int64_t> GoToView(int32_t view);
    // The view an arrow key goes to.
    std::optional<int32_t> ArrowTarget(ArrowKey key) const;

    // Zoom steps and a chosen entry (clamped to 0 … 9). True when the zoom changed: the caller
    // lays the strip out again and goes to the current view.
    bool ZoomIn();
    bool ZoomOut();
    bool ChooseZoom(int64_t index);
    // After the printing state or the zoom changed: the metrics and scroll sizes again.
    void Relayout();

    // The page status text of the current view; empty without a book.
    std::u16string StatusText() const;

    // Between text and page. The fontconfig file the views are drawn with (empty: the
    // system's), so that the characters are found where the drawing puts them.
    void SetFontConfig(const std::string& fontConfig);
    // The text position of the character drawn at (x, y) of the strip when the scroll
    // position is x0; -1 when no character with a position is there.
    int64_t SourceAtStripPoint(int64_t x0, int64_t x, int64_t y);
    // The view of the character from text position `offset` (or the first drawn after it)
    // and its cell on the strip at the current zoom.
    struct SourceOnStrip {
        int32_t view = -1;
        StripRect cell;
        int32_t source = -1;
    };
    std::optional<SourceOnStrip> LocateSource(int64_t offset);

  private:
    SourceLookup* Lookup();

    std::shared_ptr<const Document> book_;
    std::unique_ptr<FaceCache> faces_;        // only for measuring: nothing is drawn here
    std::unique_ptr<BookRenderer> measurer_;  // sizes and places of views on the strip
    PageComposition composition_;             // the current view's pages
    PageViewLayout layout_;
    StripMetrics metrics_;
    ScrollSizes sizes_;
    int32_t clientWidth_ = 100;
    int32_t clientHeight_ = 100;
    int32_t currentView_ = -1;
    double stripZoom_ = 1.0;
    std::string fontConfig_;
    std::unique_ptr<FaceCache> lookupFaces_;  // the drawing's fonts, for finding characters
    std::unique_ptr<SourceLookup> lookup_;    // of book_, made when first asked
};

}  // namespace moshu
