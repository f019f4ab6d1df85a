// What the page view widget asks about its strip of views: where each view lies, which views
// are visible, which one is current, how far a scroll step goes, which view the arrow keys
// lead to, the zoom and the status text.
//
// PLACEHOLDER: the shell's page view model (its zoom table and fit modes, scroll sizes, the
// current view by visible width, GoToView and the status text, tested without widgets) takes
// the place of this class. The widget asks nothing else, so binding that model changes this
// file and not the widget. The rules below are kept to the minimum the widget needs to show a
// book: a fixed zoom table without the fit modes, the slots of the strip, the current view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_faces.h"
#include "pages/composition.h"
#include "shell/book_render.h"
#include "shell/document.h"

namespace moshu {

// The state the model will own; the widget reads it and never decides it.
struct PageViewState {
    double zoom = 1.0;         // s: layout pixels to screen pixels
    int32_t zoomIndex = 3;     // entry of the zoom table
    int32_t currentView = -1;  // -1: nothing shown
};

// A rectangle on the strip, in screen pixels at the zoom (x to the right, y down, the strip's
// left end at 0).
struct StripRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class PageStripPlaceholder {
  public:
    PageStripPlaceholder();
    ~PageStripPlaceholder();

    // The typeset document to show (null: nothing). The view index survives as far as the
    // new book has views.
    void SetBook(std::shared_ptr<const Document> book);
    void SetClientSize(int32_t width, int32_t height);

    const PageViewState& state() const { return state_; }
    bool HasBook() const { return book_ && ViewCount() > 0; }
    int32_t ViewCount() const;

    // The scrolling size of the strip and one line and one page of scrolling.
    int32_t StripWidth() const;
    int32_t StripHeight() const;
    int32_t LineStepX() const;
    int32_t LineStepY() const;
    int32_t PageStepX() const;
    // Dragging moves the strip vertically only when a page is taller than the client area.
    bool DragsVertically() const;

    // Where the image of `view` lies on the strip.
    StripRect ViewRect(int32_t view);
    // The views to draw when the client area starts at strip x `scrollX`, right to left.
    std::vector<int32_t> VisibleViews(int32_t scrollX) const;
    // The horizontal scroll position that makes `view` the left-most visible view.
    int32_t ScrollXOfView(int32_t view) const;
    // The current view follows what the client area shows at `scrollX`. True when it changed.
    bool FollowScroll(int32_t scrollX);
    // Makes `view` (clamped) current; the caller then scrolls to ScrollXOfView.
    void GoToView(int32_t view);

    // The view the left or right arrow key leads to, -1 for none.
    int32_t ViewForLeftArrow() const;
    int32_t ViewForRightArrow() const;

    // Zoom steps and a chosen table entry. True when the zoom changed; the caller then lays
    // the strip out again and goes to the current view.
    bool ZoomIn();
    bool ZoomOut();
    bool SetZoomIndex(int32_t index);

    // The page status text of the current view ("大學 第1-2頁，正文共40頁"), empty without a
    // book.
    std::u16string StatusText() const;

  private:
    struct Metrics {
        int32_t pageWidth = 0, pageHeight = 0;   // PW, PH
        int32_t gapX = 0, gapY = 0, endGap = 0;  // GX, GY, G2
        int32_t slotWidth = 1;                   // SW
        int32_t pageCount = 0;
    };
    void Relayout();
    int32_t ViewX(int32_t view) const;

    std::shared_ptr<const Document> book_;
    std::unique_ptr<FaceCache> faces_;        // only for measuring; nothing is drawn here
    std::unique_ptr<BookRenderer> measurer_;  // sizes and places of views on the strip
    PageComposition composition_;             // the current view's pages, for the status text
    PageViewState state_;
    Metrics m_;
    int32_t clientWidth_ = 100;
    int32_t clientHeight_ = 100;
};

}  // namespace moshu
