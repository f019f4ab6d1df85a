/*
 * Lays a book's pages on one horizontal strip read from right to left: page 0 sits at the right
 * end and each later page one slot further left. ComputeStripMetrics turns a style and a
 * composition at a zoom into pixel sizes, and every other function here takes those metrics.
 * ComputeScrollSizes sizes the strip, ViewX places a view on it, and VisibleViews lists the views
 * inside a client window. CurrentViewOf and ArrowKeyTarget then choose the view that counts as
 * shown or comes next.
 */
#include "shell/page_strip.h"

#include <algorithm>

#include "pages/page_geometry.h"
#include "params/length_math.h"

namespace moshu {

namespace {

// Divides by 100 and rounds half up: 1250 gives 12.5 + 0.5, which truncates to 13.
int32_t Px(double v) {
    return detail::TruncToInt32(v / 100 + 0.5);
}

// The view holding page p.
int32_t ViewOfPage(const PageComposition& c, int64_t p) {
    if (p <= 0) return 0;
    // In double display the cover, if any, is a view of its own and later pages pair up: with
    // HasCover 1, page 4 gives 1 + 3 / 2 = 2.
    if (c.DoublePage) return detail::ClampToInt32(c.HasCover + (p - c.HasCover) / 2);
    return detail::ClampToInt32(p);
}

}  // namespace

StripMetrics ComputeStripMetrics(const TStyle& style, const PageComposition& composition,
                                 double zoom) {
    const bool doublePage = composition.DoublePage != 0;
    const TStyle scaled = ScaledCopy(style, zoom, doublePage);
    const FrameMetrics frame = ComputeFrameMetrics(scaled);
    StripMetrics m;
    m.pageWidth = frame.pageWidth;
    m.pageHeight = frame.pageHeight;
    // At zoom 1 the gap is 5 pixels; only BOOK_XIAN_ZHUANG keeps it between pages, and the other
    // types put it after the last page instead.
    const int32_t gap = Px(500 * zoom);
    m.gapX = style.BOOK_TYPE == BOOK_XIAN_ZHUANG ? gap : 0;
    m.gapY = gap;
    m.gapEnd = style.BOOK_TYPE == BOOK_XIAN_ZHUANG ? 0 : gap;
    m.pageCount = composition.PageCount();
    m.doublePage = doublePage;
    m.scroll = style.BOOK_TYPE == BOOK_JUAN_ZHOU;
    if (m.scroll) {
        m.scrollEndMargin = detail::ClampToInt32(int64_t{frame.spaceLR} + frame.inV + frame.outV);
        m.scrollExtraWidth =
            detail::ClampToInt32(int64_t{frame.inV} + 2 * (int64_t{frame.spaceLR} + frame.outV));
    }
    m.lineWidth = std::max(1, Px(scaled.textBox.TEXT_FONT.SIZE));
    m.lineHeight = std::max(1, Px(scaled.textBox.charHeight));
    return m;
}

// In double display a page takes half the page width, rounded up, so two pages fill one view:
// width 801 gives 401 plus gapX. At least 1, because callers divide by it.
int64_t SlotWidth(const StripMetrics& m) {
    const int64_t pw = m.pageWidth;
    const int64_t sw = (m.doublePage ? (pw + 1) / 2 : pw) + m.gapX;
    return std::max<int64_t>(sw, 1);
}

ScrollSizes ComputeScrollSizes(const StripMetrics& m, int32_t clientWidth, int32_t clientHeight) {
    ScrollSizes s;
    const int64_t cw = std::max(clientWidth, 0);
    const int64_t ch = std::max(clientHeight, 0);
    // One slot per page: in double display a slot is half a view, so the strip is as wide
    // as its views and not twice as wide with its left half empty.
    s.width = std::max<int64_t>(cw, SlotWidth(m) * std::max(m.pageCount, 0) + cw / 2 + m.gapEnd);
    if (m.scroll) s.width += m.scrollExtraWidth;
    s.height = std::max<int64_t>(int64_t{m.pageHeight} + 2 * int64_t{m.gapY}, ch) + 100;
    const int64_t half = (int64_t{m.pageWidth} + m.gapX) / 2;
    s.pageX = half > 0 ? half : 100;
    s.pageY = 100;
    s.lineX = m.lineWidth;
    s.lineY = m.lineHeight;
    return s;
}

int64_t ViewX(const StripMetrics& m, const PageComposition& composition, int32_t view,
              int32_t clientWidth) {
    const int64_t width = ComputeScrollSizes(m, clientWidth, 0).width;
    const int64_t h = composition.FirstPageOfView(view);
    // h is the view's first page; its slot's left edge lies h + 1 slots left of the strip's right
    // end less half a client width. In a scroll the first and last text pages move left by the end
    // margin.
    int64_t x = width - std::max(clientWidth, 0) / 2 - SlotWidth(m) * (h + 1);
    if (m.scroll) {
        const int64_t firstText = composition.HasCover;
        const int64_t lastText = int64_t{composition.PageCount()} - composition.HasBack - 1;
        if (h == firstText || h == lastText) x -= m.scrollEndMargin;
    }
    return x;
}

std::vector<DrawnView> VisibleViews(const StripMetrics& m, const PageComposition& composition,
                                    int64_t x0, int32_t clientWidth) {
    std::vector<DrawnView> drawn;
    const int32_t count = composition.ViewCount();
    if (count <= 0) return drawn;
    const int64_t sw = SlotWidth(m);
    const int64_t right = x0 + std::max(clientWidth, 0);
    // Guesses the page at the left edge x0 from the slot width, clamped to the existing pages; the
    // loop below steps back while an earlier view still starts left of the right edge.
    const int64_t page =
        std::clamp<int64_t>(int64_t{m.pageCount} - x0 / sw - 1, 0, std::max(m.pageCount - 1, 0));
    int32_t v = std::min(ViewOfPage(composition, page), count - 1);
    while (v > 0 && ViewX(m, composition, v - 1, clientWidth) < right)
        --v;
    // Views beyond the last are not drawn, nor counted: the strip of a double display is
    // wider than its views.
    for (; v < count; ++v) {
        const int64_t x = ViewX(m, composition, v, clientWidth);
        drawn.push_back({v, x - x0, x - x0 + m.pageWidth});
        // Views run leftwards, so once a view starts at or left of x0, every later view lies past
        // the left edge.
        if (x <= x0) break;
    }
    return drawn;
}

int32_t CurrentViewOf(const std::vector<DrawnView>& drawn, int32_t clientWidth) {
    if (drawn.empty()) return -1;
    const DrawnView& last = drawn.back();
    // The last listed view is the leftmost; when it starts inside the window it is current, else
    // the one of it and its neighbour with more visible columns wins, ties going to the later
    // view.
    if (drawn.size() == 1 || last.left >= 0) return last.view;
    const auto visible = [clientWidth](const DrawnView& d) {
        return std::min<int64_t>(d.right, clientWidth) - std::max<int64_t>(d.left, 0);
    };
    const DrawnView& before = drawn[drawn.size() - 2];
    return visible(last) >= visible(before) ? last.view : before.view;
}

// Left goes to the previous view and any other key to the next; the 64-bit sum keeps view + 1 from
// overflowing.
std::optional<int32_t> ArrowKeyTarget(ArrowKey key, bool ready, int32_t view, int32_t viewCount) {
    if (!ready) return std::nullopt;
    if (key == ArrowKey::Left) {
        if (view > 0) return view - 1;
    } else if (int64_t{view} + 1 < viewCount) {
        return view + 1;
    }
    return std::nullopt;
}

}  // namespace moshu
