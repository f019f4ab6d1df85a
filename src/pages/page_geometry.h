// The device rectangles of one view: the page, the text boxes, the centre strip, the column
// boundaries of each box and the gaps where column rules are interrupted. Inclusive pixel
// coordinates, x to the right and y downwards.
#pragma once

#include <cstdint>
#include <vector>

#include "pages/canvas.h"
#include "pages/draw_context.h"
#include "typeset/typeset_book.h"

namespace moshu {

// Inclusive rectangle (unlike Canvas's Rect, whose right and bottom are excluded).
struct PixelBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

// Boundary i is the right edge of column i (and its top: a raised column's top is higher);
// a final boundary closes the list. Column i spans from boundary i+1 + SPLIT + 1 to
// boundary i.
struct ColumnBoundary {
    int32_t x = 0;
    int32_t top = 0;
};

// A stretch where a column rule is interrupted: the rule stops before row y0 and starts again
// at row y1 (rows y0 … y1 − 1 are left out).
struct RuleGap {
    int32_t y0 = 0;
    int32_t y1 = 0;
};

struct BoxGeometry {
    PixelBox box;
    std::vector<ColumnBoundary> boundaries;
    std::vector<std::vector<RuleGap>> gaps;  // one list per boundary
    bool present = false;
};

struct PageGeometry {
    PixelBox page;         // after the head box was taken off its top
    PixelBox background;   // the page rectangle before that, raised for raised columns
    BoxGeometry rightBox;  // the box of the right or only page
    BoxGeometry leftBox;   // the box of the left page (double display)
    PixelBox strip;        // the centre strip (thread-bound books)
};

// The frame of the drawing copy in whole pixels. The five line widths are at least one pixel
// when their scaled value is above 0 and 0 (not drawn) otherwise; the spaces are plain px.
struct FrameMetrics {
    int32_t outH = 0, outV = 0, inH = 0, inV = 0, split = 0;
    int32_t spaceUD = 0, spaceLR = 0;
    int32_t pageWidth = 0;   // PW
    int32_t pageHeight = 0;  // PH
    int32_t boxWidth = 0;    // W: the text box
    int32_t midWidth = 0;    // M: the centre strip
    int32_t headHeight = 0;  // the head box above the frame
    int32_t raise = 0;       // px(charHeight) when columns are raised, else 0
};

int32_t LineWidthPixels(int32_t scaled);
FrameMetrics ComputeFrameMetrics(const TStyle& scaledStyle);

// Where a view goes. The page view places it on its strip with the gaps between pages and the
// pads that stand smaller pages at the bottom of their slot; an image or a PDF page puts the
// background's top-left corner at (x, y); a printer sheet (DrawContext::printing) puts the
// page at (x, y) = the margins' corner and the background over the printable area.
struct ViewPlacement {
    int32_t x = 0;
    int32_t y = 0;
    bool screenGaps = false;
    int32_t printableWidth = 0;  // printing: the printable area in device pixels
    int32_t printableHeight = 0;
};

// The page is a cover (page 0 with a cover) or a back cover (the last page with one).
bool IsCoverPage(const DrawContext& ctx, int32_t page);
// In single-page display, the page is the left half of a leaf (page − HasCover odd).
bool IsOddPage(const DrawContext& ctx, int32_t page);

// Column boundaries of a box: n columns between box.left and box.right with rules `split`
// wide; raised columns (`raised[i]` set) stand `raise` pixels higher. n + 1 entries, the last
// closing the list. n is clamped to 1 … kMaxDrawnColumns.
inline constexpr int32_t kMaxDrawnColumns = 4096;
std::vector<ColumnBoundary> ComputeColumnBoundaries(const PixelBox& box, int32_t n, int32_t split,
                                                    const std::vector<bool>& raised, int32_t raise);

// The geometry of the view holding `rightPage` (the right or only page) and `leftPage` (the
// left page of a double view; negative when there is none), drawn with ctx.style. In
// single-page display `rightBox` holds the page's box, whichever half of the leaf it is. The
// boxes whose pages exist get their column boundaries (and one empty gap list per boundary).
PageGeometry ComputePageGeometry(const DrawContext& ctx, const TypesetBook& book, int32_t rightPage,
                                 int32_t leftPage, const ViewPlacement& placement);

struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
};
// The size of the image a view renders to: its background rectangle (the page, raised for
// raised columns, the head box included; the end margins of a scroll's end pages).
PixelSize ViewPixelSize(const DrawContext& ctx, int32_t rightPage);

}  // namespace moshu
