/*
 * Lays a book's pages out on one horizontal strip of fixed-width slots, page 0 at the right end
 * and later pages further left, and keeps the current view and the zoom step. `SetBook` replaces
 * the renderer and the composition, and `Relayout` turns the zoom and the book's parameters into
 * pixel metrics. Every size, step and position method reads those metrics together with the client
 * size. `GoToView` and `FollowScroll` keep `state_.currentView` equal to the composition's view
 * index, and that index is -1 while no book is set.
 */
#include "gui/page_strip_placeholder.h"

#include <algorithm>
#include <array>

#include "params/length_math.h"
#include "shell/contents_files.h"

namespace moshu {

namespace {

// The fixed entries of the zoom table; the fit modes come with the shell's model.
constexpr std::array<double, 7> kZoomTable = {0.25, 0.5, 0.75, 1.0, 2.0, 3.0, 4.0};

int32_t ScaledPixels(int32_t hundredths, double zoom) {
    return RoundToPixels(detail::ScaleLength(hundredths, zoom));
}

}  // namespace

PageStripPlaceholder::PageStripPlaceholder() = default;
PageStripPlaceholder::~PageStripPlaceholder() = default;

void PageStripPlaceholder::SetBook(std::shared_ptr<const Document> book) {
    // The old renderer goes first, before the book it was made from is replaced.
    measurer_.reset();
    book_ = std::move(book);
    composition_ = PageComposition();
    if (book_) {
        // The face cache is made once and kept for every later book.
        if (!faces_) faces_ = std::make_unique<FaceCache>();
        measurer_ = std::make_unique<BookRenderer>(*book_, *faces_);
        composition_ = book_->composition;
    }
    Relayout();
    if (!HasBook()) {
        state_.currentView = -1;
        return;
    }
    // A view of -1 becomes 0; `GoToView` then clamps it to the new book's view count.
    GoToView(std::max(state_.currentView, 0));
}

void PageStripPlaceholder::SetClientSize(int32_t width, int32_t height) {
    // Sizes of at least 1 keep the strip and the drag test away from zero.
    clientWidth_ = std::max(width, 1);
    clientHeight_ = std::max(height, 1);
}

int32_t PageStripPlaceholder::ViewCount() const {
    return book_ ? composition_.ViewCount() : 0;
}

void PageStripPlaceholder::Relayout() {
    m_ = Metrics();
    if (!book_ || book_->params.styles.empty()) return;
    const LayoutParams& params = book_->params;
    const double s = state_.zoom;
    const int32_t bookType = params.styles.front().BOOK_TYPE;
    m_.pageWidth = std::max(ScaledPixels(params.maxPageWidth, s), 1);
    m_.pageHeight = std::max(ScaledPixels(params.maxPageHeight, s), 1);
    const int32_t gap = ScaledPixels(500, s);
    m_.gapY = gap;
    // Thread-bound (xian zhuang) books get the gap between slots and none at the strip's end;
    // other books get the reverse.
    m_.gapX = bookType == BOOK_XIAN_ZHUANG ? gap : 0;
    m_.endGap = bookType == BOOK_XIAN_ZHUANG ? 0 : gap;
    // In double-page mode a slot is half a page, rounded up: a page 601 wide gives a slot of 301
    // plus `gapX`.
    m_.slotWidth =
        std::max((book_->doublePage() ? (m_.pageWidth + 1) / 2 : m_.pageWidth) + m_.gapX, 1);
    m_.pageCount = composition_.PageCount();
}

int32_t PageStripPlaceholder::StripWidth() const {
    // Summed in 64 bits and capped at 2^30, so a long book cannot overflow; the strip is never
    // narrower than the client. Slots 300 wide, 10 pages, client 800 and end gap 20 give 3000 +
    // 400 + 20 = 3420.
    const int64_t content = int64_t{m_.slotWidth} * m_.pageCount + clientWidth_ / 2 + m_.endGap;
    return static_cast<int32_t>(
        std::min<int64_t>(std::max<int64_t>(clientWidth_, content), int64_t{1} << 30));
}

int32_t PageStripPlaceholder::StripHeight() const {
    return std::max(m_.pageHeight + 2 * m_.gapY, clientHeight_) + 100;
}

int32_t PageStripPlaceholder::LineStepX() const {
    return std::max(m_.slotWidth / 20, 1);
}

int32_t PageStripPlaceholder::LineStepY() const {
    return std::max(m_.pageHeight / 20, 1);
}

int32_t PageStripPlaceholder::PageStepX() const {
    const int32_t half = (m_.pageWidth + m_.gapX) / 2;
    return half > 0 ? half : 100;
}

bool PageStripPlaceholder::DragsVertically() const {
    return m_.pageHeight + 2 * m_.gapY > clientHeight_;
}

int32_t PageStripPlaceholder::ViewX(int32_t view) const {
    const int64_t h = composition_.FirstPageOfView(view);
    // Slots count leftward from half a client width short of the right edge. With the numbers
    // above, a view whose first page is 0 starts at 3420 − 400 − 300 = 2720, and one starting at
    // page 1 starts at 2420.
    return static_cast<int32_t>(StripWidth() - clientWidth_ / 2 - m_.slotWidth * (h + 1));
}

StripRect PageStripPlaceholder::ViewRect(int32_t view) {
    if (!measurer_ || view < 0 || view >= ViewCount()) return {};
    const PixelBox b = measurer_->ViewBoxOnStrip(view, state_.zoom, ViewX(view), 0);
    // The box edges are inclusive, hence the +1.
    return {b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1};
}

std::vector<int32_t> PageStripPlaceholder::VisibleViews(int32_t scrollX) const {
    std::vector<int32_t> views;
    const int32_t count = ViewCount();
    if (count == 0) return views;
    // Estimates the page at the scroll offset. With scrollX 2420, slots of 300 and 10 pages, this
    // gives 10 − 8 − 1 = 1.
    const int32_t page = std::clamp<int64_t>(int64_t{m_.pageCount} - scrollX / m_.slotWidth - 1, 0,
                                             m_.pageCount - 1);
    int32_t view =
        std::clamp(PageToView(page, composition_.HasCover, book_->doublePage()), 0, count - 1);
    // Views to the right whose slot starts left of the visible right edge.
    while (view > 0 && ViewX(view - 1) < scrollX + clientWidth_)
        --view;
    // Collects views leftward until one starts at or left of `scrollX`. That view is the last one
    // kept, so `views.back()` is the left-most.
    for (; view < count; ++view) {
        views.push_back(view);
        if (ViewX(view) <= scrollX) break;
    }
    return views;
}

int32_t PageStripPlaceholder::ScrollXOfView(int32_t view) const {
    if (!HasBook()) return 0;
    return ViewX(std::clamp(view, 0, ViewCount() - 1));
}

bool PageStripPlaceholder::FollowScroll(int32_t scrollX) {
    const std::vector<int32_t> views = VisibleViews(scrollX);
    if (views.empty()) return false;
    int32_t current = views.back();
    if (views.size() > 1 && ViewX(current) < scrollX) {
        // The two left-most views clipped to the client area: the one showing more wins.
        auto shown = [&](int32_t view) {
            const int64_t left = std::max<int64_t>(ViewX(view), scrollX);
            const int64_t right = std::min<int64_t>(int64_t{ViewX(view)} + m_.pageWidth,
                                                    int64_t{scrollX} + clientWidth_);
            return std::max<int64_t>(right - left, 0);
        };
        const int32_t before = views[views.size() - 2];
        if (shown(before) > shown(current)) current = before;
    }
    // True only when the current view actually changed.
    if (current == state_.currentView) return false;
    GoToView(current);
    return true;
}

void PageStripPlaceholder::GoToView(int32_t view) {
    if (!HasBook()) {
        state_.currentView = -1;
        return;
    }
    composition_.GoToView(std::clamp(view, 0, ViewCount() - 1));
    // The current view is read back from the composition and is not taken from the argument.
    state_.currentView = composition_.ViewIndex;
}

int32_t PageStripPlaceholder::ViewForLeftArrow() const {
    return HasBook() && state_.currentView > 0 ? state_.currentView - 1 : -1;
}

int32_t PageStripPlaceholder::ViewForRightArrow() const {
    return HasBook() && state_.currentView + 1 < ViewCount() ? state_.currentView + 1 : -1;
}

bool PageStripPlaceholder::SetZoomIndex(int32_t index) {
    index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(kZoomTable.size()) - 1);
    // Nothing changes when the clamped index and its zoom are already in effect.
    if (index == state_.zoomIndex && kZoomTable[index] == state_.zoom) return false;
    state_.zoomIndex = index;
    state_.zoom = kZoomTable[index];
    Relayout();
    return true;
}

bool PageStripPlaceholder::ZoomIn() {
    // At the last zoom step this returns false without calling `SetZoomIndex`.
    return state_.zoomIndex + 1 < static_cast<int32_t>(kZoomTable.size()) &&
           SetZoomIndex(state_.zoomIndex + 1);
}

bool PageStripPlaceholder::ZoomOut() {
    return state_.zoomIndex > 0 && SetZoomIndex(state_.zoomIndex - 1);
}

std::u16string PageStripPlaceholder::StatusText() const {
    // Empty text while no book is open.
    if (!HasBook()) return {};
    return composition_.StatusText(book_->title());
}

}  // namespace moshu
