/*
 * Ties a typeset book to the page view. SetBook builds a measuring renderer and gives the largest
 * page to the zoom layout, and Relayout turns the zoom into the strip metrics and scroll sizes
 * that every position query reads. Paint and GoToView change the current view through the shared
 * composition, and the arrow keys and status text read it back. Finding characters uses a separate
 * lookup with faces from the configured font file; it is made on first use and dropped when the
 * book or the font file changes.
 */
#include "shell/page_view_model.h"

#include <algorithm>

namespace moshu {

PageViewModel::PageViewModel() = default;
PageViewModel::~PageViewModel() = default;

void PageViewModel::SetBook(std::shared_ptr<const Document> book) {
    // Both were built from the previous book: the measurer is rebuilt below, and the lookup on its
    // next use.
    lookup_.reset();
    measurer_.reset();
    book_ = std::move(book);
    composition_ = PageComposition();
    if (book_) {
        // The measuring faces are kept across books; only the renderer is rebuilt.
        if (!faces_) faces_ = std::make_unique<FaceCache>();
        measurer_ = std::make_unique<BookRenderer>(*book_, *faces_);
        composition_ = book_->composition;
        const PageExtent largest = LargestPage(book_->params);
        // An empty style table counts as not thread-bound; otherwise the first style's book type
        // decides.
        const bool threadBound = !book_->params.styles.empty() &&
                                 book_->params.styles.front().BOOK_TYPE == BOOK_XIAN_ZHUANG;
        layout_.SetPageExtent(largest.width, largest.height, threadBound);
    }
    Relayout();
    // A book without views leaves no current view; with views the previous index is kept for the
    // caller's GoToView.
    if (!HasBook()) currentView_ = -1;
}

bool PageViewModel::SetClientSize(int32_t width, int32_t height) {
    // Sizes are clamped to at least 1 pixel, so a collapsed window still gives positive sizes to
    // the layout and the strip.
    clientWidth_ = std::max(width, 1);
    clientHeight_ = std::max(height, 1);
    // The layout learns the size first, so a changed fit entry is already in zoom() when Relayout
    // reads it.
    const bool zoomed = layout_.SetClientSize(clientWidth_, clientHeight_);
    Relayout();
    return zoomed;
}

int32_t PageViewModel::ViewCount() const {
    return book_ ? composition_.ViewCount() : 0;
}

void PageViewModel::Relayout() {
    // The strip keeps the factor of this relayout, whatever the layout reports until the next one.
    stripZoom_ = zoom();
    metrics_ = StripMetrics();
    if (book_ && !book_->params.styles.empty()) {
        // Every slot holds the largest page, so that the views keep their places on the strip
        // whichever style the current one has; smaller pages stand in their slot.
        TStyle style = book_->params.styles.front();
        style.pageWidth = book_->params.maxPageWidth;
        style.pageHeight = book_->params.maxPageHeight;
        metrics_ = ComputeStripMetrics(style, composition_, stripZoom_);
    }
    // Without a book the scroll sizes fall back to their defaults, 100 by 100 with line steps of
    // 1.
    sizes_ = book_ ? ComputeScrollSizes(metrics_, clientWidth_, clientHeight_) : ScrollSizes();
}

bool PageViewModel::DragsVertically() const {
    // Summed in 64 bits: a page 800 high with gaps of 20 needs 840, so a client area 700 high
    // drags vertically.
    return int64_t{metrics_.pageHeight} + 2 * int64_t{metrics_.gapY} > clientHeight_;
}

StripRect PageViewModel::ViewRect(int32_t view) {
    if (!measurer_ || view < 0 || view >= ViewCount()) return {};
    const int64_t x = moshu::ViewX(metrics_, composition_, view, clientWidth_);
    // The box is measured at the slot's origin and moved, so strips wider than an int stay
    // exact.
    const PixelBox b = measurer_->ViewBoxOnStrip(view, stripZoom_, 0, 0);
    // The +1 makes the box's right and bottom edges count as inside: a box from 10 to 19 is 10
    // wide. Only x is moved by the slot; y stays as measured.
    return {x + b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1};
}

PaintPlan PageViewModel::Paint(int64_t x0) {
    PaintPlan plan = PlanPaint(composition_, metrics_, x0, clientWidth_,
                               book_ ? book_->title() : std::u16string(), HasBook());
    // A paint that drew nothing keeps the previous current view.
    if (plan.currentView >= 0) currentView_ = plan.currentView;
    return plan;
}

std::vector<int32_t> PageViewModel::VisibleViews(int64_t x0) const {
    std::vector<int32_t> views;
    if (!HasBook()) return views;
    for (const DrawnView& d : moshu::VisibleViews(metrics_, composition_, x0, clientWidth_))
        views.push_back(d.view);
    return views;
}

std::optional<int64_t> PageViewModel::GoToView(int32_t view) {
    if (!HasBook()) {
        currentView_ = -1;
        return std::nullopt;
    }
    // Negative indices go to the first view. The composition's ViewIndex after the jump is the
    // view actually reached.
    const auto x = GoToViewScroll(composition_, metrics_, std::max(view, 0), clientWidth_);
    currentView_ = x ? composition_.ViewIndex : -1;
    return x;
}

std::optional<int32_t> PageViewModel::ArrowTarget(ArrowKey key) const {
    // Arrow keys act only with a book that has views and while not printing.
    return ArrowKeyTarget(key, HasBook() && !printing(), currentView_, ViewCount());
}

bool PageViewModel::ZoomIn() {
    if (!layout_.ZoomIn()) return false;
    Relayout();
    return true;
}

bool PageViewModel::ZoomOut() {
    if (!layout_.ZoomOut()) return false;
    Relayout();
    return true;
}

bool PageViewModel::ChooseZoom(int64_t index) {
    if (!layout_.ChooseZoom(index)) return false;
    Relayout();
    return true;
}

std::u16string PageViewModel::StatusText() const {
    if (!HasBook() || currentView_ < 0) return {};
    return composition_.StatusText(book_->title());
}

void PageViewModel::SetFontConfig(const std::string& fontConfig) {
    // An unchanged file keeps the lookup and its faces.
    if (fontConfig == fontConfig_) return;
    fontConfig_ = fontConfig;
    lookup_.reset();
    lookupFaces_.reset();
}

SourceLookup* PageViewModel::Lookup() {
    if (!HasBook()) return nullptr;
    if (!lookup_) {
        if (!lookupFaces_) lookupFaces_ = std::make_unique<FaceCache>(fontConfig_);
        lookup_ = std::make_unique<SourceLookup>(*book_, *lookupFaces_);
    }
    return lookup_.get();
}

int64_t PageViewModel::SourceAtStripPoint(int64_t x0, int64_t x, int64_t y) {
    SourceLookup* lookup = Lookup();
    if (!lookup) return -1;
    for (const int32_t view : VisibleViews(x0)) {
        const StripRect r = ViewRect(view);
        // Half-open test: a point at x + width lies outside. The first visible view containing the
        // point answers, in VisibleViews order.
        if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height) continue;
        // The point becomes relative to the view's box, which fits in 32 bits because it lies
        // inside a box of 32-bit width and height.
        const Point p{static_cast<int32_t>(x - r.x), static_cast<int32_t>(y - r.y)};
        return lookup->SourceAt(view, stripZoom_, p);
    }
    return -1;
}

std::optional<PageViewModel::SourceOnStrip> PageViewModel::LocateSource(int64_t offset) {
    SourceLookup* lookup = Lookup();
    if (!lookup) return std::nullopt;
    const std::optional<SourcePlace> place = lookup->Locate(offset, stripZoom_);
    if (!place) return std::nullopt;
    const StripRect r = ViewRect(place->view);
    SourceOnStrip found;
    found.view = place->view;
    found.source = place->source;
    // The cell is measured relative to the view's box and moved onto the strip by the box's
    // origin.
    found.cell =
        StripRect{r.x + place->cell.left, r.y + place->cell.top,
                  place->cell.right - place->cell.left, place->cell.bottom - place->cell.top};
    return found;
}

}  // namespace moshu
