/*
 * Computes the device rectangles of a view in two stages. ViewRectangles lays out the page, the
 * background, the text boxes and the centre strip from the frame metrics and the book type.
 * FillBoundaries then splits each present box into columns, taking the column count and the raised
 * columns from the typeset page. Every coordinate passes through Coord, so sums of large
 * parameters stay bounded before they reach the canvas. The frame metrics are recomputed from the
 * style wherever they are needed, so no state is shared between calls.
 */
#include "pages/page_geometry.h"

#include <algorithm>
#include <string_view>

#include "params/length_math.h"

namespace moshu {

namespace {

// Device coordinates stay inside this range whatever a parameter file holds, so that the sums
// below never overflow and the canvas gets values it can clamp.
constexpr int64_t kCoordinateLimit = int64_t{1} << 26;

// Clamps to ±2^26 (67108864), far from the int32 limits, so adding a few such values in int64 and
// narrowing again never wraps.
int32_t Coord(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

PixelBox MakeBox(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return {Coord(left), Coord(top), Coord(right), Coord(bottom)};
}

// trunc(p / q + 0.5) of an exact quotient (q > 0).
int64_t NearestQuotient(int64_t p, int64_t q) {
    // Rounds half up for p ≥ 0: p = 7, q = 2 gives (14 + 2) / 4 = 4, which is 3.5 rounded.
    return (2 * p + q) / (2 * q);
}

// GX, GY and G2 of the page view: px(500·s).
int32_t ScreenGap(double zoom) {
    return RoundToPixels(detail::ScaleLength(500, zoom));
}

bool ValidPage(const TypesetBook& book, int32_t page) {
    return page >= 0 && static_cast<size_t>(page) < book.pages.size();
}

// The rectangles of a view without its column boundaries.
PageGeometry ViewRectangles(const DrawContext& ctx, int32_t rightPage,
                            const ViewPlacement& placement) {
    const TStyle& style = ctx.style;
    const FrameMetrics m = ComputeFrameMetrics(style);
    const int32_t bookType = style.BOOK_TYPE;
    const bool scroll = bookType == BOOK_JUAN_ZHOU;
    const bool accordion = bookType == BOOK_JING_ZHE;
    const int32_t gy = ScreenGap(ctx.zoom);
    // Scrolls and accordions get no horizontal gap; only thread-bound views are set apart from
    // their neighbours sideways.
    const int32_t gx = (!scroll && !accordion) ? gy : 0;

    PageGeometry g;
    int64_t left = placement.x;
    int64_t top = placement.y;
    const int64_t pw = m.pageWidth;
    const int64_t ph = m.pageHeight;

    if (IsCoverPage(ctx, rightPage)) {
        // A printed cover fills the printable area and ignores the placement's x and y.
        if (ctx.printing) {
            g.page = MakeBox(0, 0, int64_t{placement.printableWidth} - 1,
                             int64_t{placement.printableHeight} - 1);
        } else {
            if (placement.screenGaps) {
                top += gy;
                left += gx;
            }
            g.page = MakeBox(left, top, left + pw - 1, top + ph - 1);
        }
        g.background = g.page;
        return g;
    }

    const bool odd = IsOddPage(ctx, rightPage);
    if (!ctx.printing) {
        if (placement.screenGaps) {
            // The pad stands a smaller page at the bottom of its slot; a scroll gets no vertical
            // pad.
            top += gy + (scroll ? 0 : RoundToPixels(style.padHeight));
            // In single-page display only the left half of a leaf, and in double display every
            // view, is pushed right by the gap and the pad.
            if (ctx.doublePage || odd) left += gx + RoundToPixels(style.padWidth);
        } else {
            // An image starts at the background's top-left corner, above raised columns.
            top += m.raise;
        }
    }
    int64_t right = left + pw - 1;
    int64_t bottom = top + ph - 1;

    // The frame's end margins belong to the two end pages of a scroll.
    const int32_t firstText = ctx.hasCover;
    const int32_t lastText = ctx.pageCount - ctx.hasBack - 1;
    const int64_t endMargin = int64_t{m.spaceLR} + m.inV + m.outV;
    if (scroll) {
        // With these widenings, every scroll page's box is pw − split wide. On the first page the
        // box keeps its usual right edge and the page grows past it. On the last page the box is
        // pushed right by endMargin. A page that is both first and last gets both widenings.
        if (rightPage == firstText) right += endMargin - m.split;
        if (rightPage == lastText) right += endMargin;
    }

    if (ctx.printing) {
        g.background = MakeBox(0, 0, int64_t{placement.printableWidth} - 1,
                               int64_t{placement.printableHeight} - 1);
    } else {
        g.background = MakeBox(left, top - m.raise, right, bottom);
    }
    // The head box is cut from the top of the page but stays inside the background.
    top += m.headHeight;
    g.page = MakeBox(left, top, right, bottom);

    // The text runs inside the outer rule, the space and the inner rule, at top and bottom alike.
    const int64_t textTop = top + m.outH + m.spaceUD + m.inH;
    const int64_t textBottom = bottom - m.outH - m.spaceUD - m.inH;
    const int64_t w = m.boxWidth;

    auto boxRightAligned = [&](int64_t boxRight) {
        BoxGeometry b;
        b.box = MakeBox(boxRight - w + 1, textTop, boxRight, textBottom);
        b.present = true;
        return b;
    };
    auto boxLeftAligned = [&](int64_t boxLeft) {
        BoxGeometry b;
        b.box = MakeBox(boxLeft, textTop, boxLeft + w - 1, textBottom);
        b.present = true;
        return b;
    };

    if (scroll) {
        const int64_t boxLeft = rightPage == lastText ? left + endMargin : left;
        const int64_t boxRight = rightPage == firstText ? right - endMargin : right - m.split;
        g.rightBox.box = MakeBox(boxLeft, textTop, boxRight, textBottom);
        g.rightBox.present = true;
    } else if (accordion) {
        // The accordion's boxes keep half the centre width plus an inner rule away from the fold
        // edge they face.
        const int64_t side = m.midWidth / 2 + int64_t{m.inV};
        if (ctx.doublePage) {
            g.rightBox = boxRightAligned(right - side);
            g.leftBox = boxLeftAligned(left + side);
        } else {
            g.rightBox = odd ? boxLeftAligned(left + side) : boxRightAligned(right - side);
        }
    } else {
        // Thread-bound: the two half-leaves share the centre strip.
        const int64_t fromEdge = int64_t{m.inV} + m.outV + m.spaceLR;
        if (ctx.doublePage) {
            g.rightBox = boxRightAligned(right - fromEdge);
            g.leftBox = boxLeftAligned(left + fromEdge);
            // The strip lies between the two boxes, one inner rule away from each.
            g.strip = MakeBox(int64_t{g.leftBox.box.right} + 1 + m.inV, textTop,
                              int64_t{g.rightBox.box.left} - 1 - m.inV, textBottom);
        } else if (!odd) {
            // The right half of a leaf: the strip reaches out of the page and is clipped.
            g.rightBox = boxRightAligned(right - fromEdge);
            const int64_t stripRight = int64_t{g.rightBox.box.left} - m.inV - 1;
            g.strip = MakeBox(stripRight - m.midWidth, textTop, stripRight, textBottom);
        } else {
            g.rightBox = boxLeftAligned(left + fromEdge);
            const int64_t stripLeft = int64_t{g.rightBox.box.right} + 1 + m.inV;
            g.strip = MakeBox(stripLeft, textTop, stripLeft + m.midWidth, textBottom);
        }
    }
    return g;
}

// The boundaries of a box filled with the text-box part of `page` (or, for a page that does
// not exist, with empty columns).
void FillBoundaries(const DrawContext& ctx, const TypesetBook& book, int32_t page,
                    BoxGeometry& box) {
    const TStyle& style = ctx.style;
    // A negative or too-large page number gives no content, so the box gets the style's column
    // count and no raised column.
    const TypesetPage* content = ValidPage(book, page) ? &book.pages[page] : nullptr;
    int32_t n = style.textBox.LINES;
    // A page's own column count, when positive, overrides the style's LINES.
    if (content && content->textBox.columnCount > 0) n = content->textBox.columnCount;
    n = std::clamp(n, 1, kMaxDrawnColumns);

    std::vector<bool> raised(n, false);
    if (content && style.raisedHead) {
        for (const ColumnRun& run : content->textBox.runs) {
            if (run.top != 0) continue;  // only a run at the top of the box can be raised
            for (size_t k = 0; k < run.columns.size(); ++k) {
                const int64_t column = int64_t{run.firstColumn} + static_cast<int64_t>(k);
                if (column < 0 || column >= n) continue;
                // A column is raised only if its text holds the <TT> tag and its run starts at the
                // top of the box.
                if (std::u16string_view(run.columns[k].text).find(u"<TT>") !=
                    std::u16string_view::npos) {
                    raised[column] = true;
                }
            }
        }
    }
    const FrameMetrics m = ComputeFrameMetrics(style);
    box.boundaries = ComputeColumnBoundaries(box.box, n, m.split, raised, m.raise);
    // Each boundary starts with an empty gap list, so that later code can index gaps by boundary.
    box.gaps.assign(box.boundaries.size(), {});
}

}  // namespace

// A positive width that rounds to zero pixels still draws one pixel; zero or negative means no
// rule.
int32_t LineWidthPixels(int32_t scaled) {
    if (scaled <= 0) return 0;
    return std::max(RoundToPixels(scaled), 1);
}

FrameMetrics ComputeFrameMetrics(const TStyle& style) {
    FrameMetrics m;
    m.outH = LineWidthPixels(style.OUT_LINE_WIDTH_H);
    m.outV = LineWidthPixels(style.OUT_LINE_WIDTH_V);
    m.inH = LineWidthPixels(style.IN_LINE_WIDTH_H);
    m.inV = LineWidthPixels(style.IN_LINE_WIDTH_V);
    m.split = LineWidthPixels(style.textBox.SPLIT_LINE_WIDTH);
    m.spaceUD = RoundToPixels(style.SPACE_UP_DOWN);
    m.spaceLR = RoundToPixels(style.SPACE_LEFT_RIGHT);
    m.pageWidth = RoundToPixels(style.pageWidth);
    m.pageHeight = RoundToPixels(style.pageHeight);
    m.boxWidth = RoundToPixels(style.textBox.BOX_WIDTH);
    m.midWidth = RoundToPixels(style.banXin.MID_WIDTH);
    m.headHeight = RoundToPixels(style.headBox.BOX_HEIGHT);
    // Raised columns stand one character height higher, so raise is 0 unless the style raises
    // heads.
    m.raise = style.raisedHead ? RoundToPixels(style.textBox.charHeight) : 0;
    return m;
}

bool IsCoverPage(const DrawContext& ctx, int32_t page) {
    if (ctx.hasCover && page == 0) return true;
    // With one page that has both a cover and a back cover, page 0 matches both tests.
    return ctx.hasBack && page >= 0 && page == ctx.pageCount - 1;
}

bool IsOddPage(const DrawContext& ctx, int32_t page) {
    // The int64 subtraction keeps the parity right for any page. With a cover, page 1 is even (a
    // right half) and page 2 is odd. The result is always false in double-page display.
    return !ctx.doublePage && ((int64_t{page} - ctx.hasCover) & 1) != 0;
}

std::vector<ColumnBoundary> ComputeColumnBoundaries(const PixelBox& box, int32_t n, int32_t split,
                                                    const std::vector<bool>& raised,
                                                    int32_t raise) {
    n = std::clamp(n, 1, kMaxDrawnColumns);
    const int64_t l = box.left, t = box.top, r = box.right;
    // The span adds one rule width so that n equal steps cover n columns and n − 1 rules.
    const int64_t span = r + split - l;
    std::vector<ColumnBoundary> boundaries;
    boundaries.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i < n; ++i) {
        const bool up = static_cast<size_t>(i) < raised.size() && raised[i];
        // Example: l = 0, r = 99, split = 1 and n = 4 give span 100 and boundaries 99, 74, 49 and
        // 24, then −2. Column 0 then spans 76 to 99, and column 3 spans 0 to 24.
        boundaries.push_back(
            {Coord(r - NearestQuotient(int64_t{i} * span, n)), Coord(up ? t - raise : t)});
    }
    // The closing boundary sits split + 1 left of box.left, so the last column starts exactly at
    // box.left.
    boundaries.push_back({Coord(l - split - 1), Coord(t)});
    return boundaries;
}

PageGeometry ComputePageGeometry(const DrawContext& ctx, const TypesetBook& book, int32_t rightPage,
                                 int32_t leftPage, const ViewPlacement& placement) {
    PageGeometry g = ViewRectangles(ctx, rightPage, placement);
    // Covers get no column boundaries.
    if (IsCoverPage(ctx, rightPage)) return g;
    if (g.rightBox.present) FillBoundaries(ctx, book, rightPage, g.rightBox);
    // leftBox is present only in double display; a missing left page (negative) is filled with the
    // style's empty columns.
    if (g.leftBox.present) FillBoundaries(ctx, book, leftPage, g.leftBox);
    return g;
}

PixelSize ViewPixelSize(const DrawContext& ctx, int32_t rightPage) {
    // A default placement has no screen gaps and starts at (0, 0). The result is simply the
    // background's inclusive extent, so a background spanning 0 to 99 is 100 pixels wide.
    const PageGeometry g = ViewRectangles(ctx, rightPage, ViewPlacement{});
    const PixelBox& b = g.background;
    return {Coord(int64_t{b.right} - b.left + 1), Coord(int64_t{b.bottom} - b.top + 1)};
}

}  // namespace moshu
