// The page view's strip: all pages side by side on one horizontal strip, the first page at
// its right end. Where each view stands, how large the strip scrolls, which views a scroll
// position shows and which of them is current. Pixels at the current zoom; x grows to the
// right from the strip's left end.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pages/composition.h"
#include "params/layout_params.h"

namespace moshu {

struct StripMetrics {
    int32_t pageWidth = 0;   // PW: a page, or a whole double view in double display
    int32_t pageHeight = 0;  // PH
    int32_t gapX = 0;        // GX: between pages of thread-bound books
    int32_t gapY = 0;        // GY: above the pages
    int32_t gapEnd = 0;      // G2: at the strip's end for accordion and scroll books
    int32_t pageCount = 0;   // N
    bool doublePage = false;
    bool scroll = false;
    // Scroll books: the frame's end margins (SPACE_LR + IN_V + OUT_V), by which the first and
    // the last text page move left, and their sum with one more IN_V that widens the strip.
    int32_t scrollEndMargin = 0;
    int32_t scrollExtraWidth = 0;
    int32_t lineWidth = 1;   // one scroll line: the text font size
    int32_t lineHeight = 1;  // and the character height, in pixels
};

// The metrics of `style` (the current frame style) at `zoom` for the composition's book.
StripMetrics ComputeStripMetrics(const TStyle& style, const PageComposition& composition,
                                 double zoom);

// Slot width SW: PW + GX in single display, (PW + 1) / 2 + GX in double display; at least 1.
int64_t SlotWidth(const StripMetrics& m);

struct ScrollSizes {
    int64_t width = 100;  // the scrolling size of the strip
    int64_t height = 100;
    int64_t pageX = 100;  // one page step
    int64_t pageY = 100;
    int64_t lineX = 1;  // one line step
    int64_t lineY = 1;
};
ScrollSizes ComputeScrollSizes(const StripMetrics& m, int32_t clientWidth, int32_t clientHeight);

// The left edge of view `view` on the strip.
int64_t ViewX(const StripMetrics& m, const PageComposition& composition, int32_t view,
              int32_t clientWidth);

// A view drawn by a paint, in client coordinates.
struct DrawnView {
    int32_t view = 0;
    int64_t left = 0;
    int64_t right = 0;  // left + PW
    bool operator==(const DrawnView&) const = default;
};

// The views a paint at scroll position `x0` draws, in increasing index (right to left).
std::vector<DrawnView> VisibleViews(const StripMetrics& m, const PageComposition& composition,
                                    int64_t x0, int32_t clientWidth);

// The current view after a paint: the only view drawn; else the left-most, unless it starts
// left of the client area, when of the two left-most views the one showing more width wins
// (the left-most on a tie). -1 when nothing was drawn.
int32_t CurrentViewOf(const std::vector<DrawnView>& drawn, int32_t clientWidth);

// Left and right arrow keys (only when `ready`: typeset and not busy): the view they go to,
// or nothing. The left arrow goes back a view, the right arrow on.
enum class ArrowKey { Left, Right };
std::optional<int32_t> ArrowKeyTarget(ArrowKey key, bool ready, int32_t view, int32_t viewCount);

}  // namespace moshu
