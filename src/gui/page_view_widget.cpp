/*
 * Draws the book's views side by side and passes scroll, key, wheel, drag and double-click input
 * on to the page view model, which decides the zoom, the strip's layout, the current view and the
 * status text. Relayout copies the model's sizes onto the scroll bars, and every scroll ends in
 * FollowScroll, which asks the model again and emits the status and view signals. A paint shows
 * cached images or empty frames and then asks the drawing worker for what is missing. Results come
 * back queued onto this object's thread, keyed by book id, zoom and device pixel ratio, and
 * trigger a repaint of that view's rectangle.
 */
#include "gui/page_view_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace moshu {

namespace {

// The desk the pages lie on, and the empty frame of a page not drawn yet.
const QColor kDeskColor(0x9a, 0x9a, 0x9a);
const QColor kFrameFill(0xfb, 0xfa, 0xf6);
const QColor kFrameLine(0x70, 0x70, 0x70);
// The outline of the character the text pane's caret stands on.
const QColor kSourceMark(0x1e, 0x64, 0xd2);

// What the cache of drawn views may hold at least; more when the views on screen need it.
constexpr int64_t kBaseCacheBytes = int64_t{256} << 20;

// Scroll bars count in int; a strip beyond that (a huge book at 400 %) is cut at its end.
int ToScrollValue(int64_t v) {
    // A strip narrower than the viewport gives a negative range end, which becomes 0, so the bar
    // does not move.
    return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max() / 2));
}

}  // namespace

PageViewWidget::PageViewWidget(QWidget* parent, const std::string& fontConfig)
    : QAbstractScrollArea(parent), cache_(kBaseCacheBytes), fontConfig_(fontConfig) {
    model_.SetFontConfig(fontConfig);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("頁面"));
    // Deliveries arrive on the worker's thread and are handed to this object's thread; a
    // delivery still queued when the widget goes is dropped with it.
    worker_ = std::make_unique<ViewDrawingWorker>(
        [this](DrawnImage drawn) {
            QMetaObject::invokeMethod(
                this, [this, drawn = std::move(drawn)] { OnViewDrawn(drawn); },
                Qt::QueuedConnection);
        },
        fontConfig);
    // With no book yet, this still gives the scroll bars their ranges and steps from the model.
    Relayout();
}

PageViewWidget::~PageViewWidget() {
    // The worker is released in the destructor body, before any member is destroyed, so it stops
    // before the cache and model it reports to are gone.
    worker_.reset();
}

void PageViewWidget::SetBook(std::shared_ptr<const Document> book) {
    // The view is read before the model gets the new book; -1 (nothing shown) becomes view 0.
    const int32_t view = std::max(model_.currentView(), 0);
    // A new id makes OnViewDrawn drop drawings of the old book still on their way.
    ++bookId_;
    cache_.Clear();
    worker_->Request({});
    // The zoom is kept so that zoomChanged is emitted only when the new book actually moved it.
    const double zoom = model_.zoom();
    model_.SetBook(std::move(book));
    Relayout();
    goToView(view);
    UpdateCursor();
    viewport()->update();
    // A fit entry follows the new book's page size.
    if (model_.zoom() != zoom) emit zoomChanged(model_.zoom());
}

bool PageViewWidget::setDoublePage(bool doublePage) {
    if (!model_.book() || model_.doublePage() == doublePage) return false;
    std::shared_ptr<Document> other =
        model_.book()->WithDoublePage(doublePage, model_.currentView());
    if (!other) return false;
    // The new typesetting gives the view that holds the same page, which is then scrolled to.
    const int32_t view = other->composition.ViewIndex;
    ++bookId_;
    cache_.Clear();
    worker_->Request({});
    const double zoom = model_.zoom();
    model_.SetBook(std::move(other));
    Relayout();
    goToView(view);
    UpdateCursor();
    emit doublePageChanged(model_.doublePage());
    if (model_.zoom() != zoom) emit zoomChanged(model_.zoom());
    return true;
}

void PageViewWidget::Relayout() {
    // A fit entry follows the client area's size.
    const bool fitted = model_.SetClientSize(viewport()->width(), viewport()->height());
    const ScrollSizes& s = model_.scrollSizes();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The largest scroll value is the strip's size minus the viewport's, so the strip's far end
    // meets the viewport's edge.
    h->setRange(0, ToScrollValue(s.width - viewport()->width()));
    // Steps of at least 1 keep the bars stepping even before the model has a size.
    h->setPageStep(ToScrollValue(std::max<int64_t>(s.pageX, 1)));
    h->setSingleStep(ToScrollValue(std::max<int64_t>(s.lineX, 1)));
    v->setRange(0, ToScrollValue(s.height - viewport()->height()));
    v->setPageStep(ToScrollValue(std::max<int64_t>(s.pageY, 1)));
    v->setSingleStep(ToScrollValue(std::max<int64_t>(s.lineY, 1)));
    if (fitted) {
        // The zoom changed, so the drawings already requested at the old zoom are replaced by an
        // empty request.
        worker_->Request({});
        emit zoomChanged(model_.zoom());
    }
}

void PageViewWidget::goToView(int view) {
    // The zoom may have changed under the strip (printing ends with the screen's zoom back).
    Relayout();
    // The model returns no position when there is nothing to scroll to; the bar is then left
    // alone.
    const auto x = model_.GoToView(view);
    if (x) horizontalScrollBar()->setValue(ToScrollValue(*x));
    // The scroll bar may not reach the view's place (the ends of the strip): what the client
    // area shows then decides, as after any scroll.
    FollowScroll();
    viewport()->update();
}

void PageViewWidget::FollowScroll() {
    // The model paints at the bar's position and is then read for its status text and current
    // view; the paint plan itself is dropped.
    model_.Paint(horizontalScrollBar()->value());
    SetStatus(QString::fromStdU16String(model_.StatusText()), model_.currentView());
}

void PageViewWidget::SetStatus(const QString& text, int32_t view) {
    // Signals go out only on a change, so repeated scrolls within one view stay quiet.
    if (text != statusText_) {
        statusText_ = text;
        setAccessibleDescription(text);
        emit statusTextChanged(text);
    }
    if (view != shownView_) {
        shownView_ = view;
        emit viewChanged(view);
        emit currentViewChanged(view);
    }
}

void PageViewWidget::zoomIn() {
    // The view is taken before the zoom changes, so AfterZoom brings back the same view after the
    // strip's new layout.
    const int32_t view = model_.currentView();
    if (model_.ZoomIn()) AfterZoom(view);
}

void PageViewWidget::zoomOut() {
    const int32_t view = model_.currentView();
    if (model_.ZoomOut()) AfterZoom(view);
}

void PageViewWidget::setZoomIndex(int index) {
    const int32_t view = model_.currentView();
    if (model_.ChooseZoom(index)) AfterZoom(view);
}

void PageViewWidget::AfterZoom(int32_t view) {
    worker_->Request({});
    Relayout();
    if (model_.HasBook()) goToView(view);
    viewport()->update();
    emit zoomIndexChanged(model_.zoomIndex());
    emit zoomChanged(model_.zoom());
}

double PageViewWidget::DrawingRatio() const {
    return viewport()->devicePixelRatioF();
}

QImage PageViewWidget::CachedImage(int32_t view) {
    // The key has the same three parts as the one OnViewDrawn inserts with.
    return cache_.Find({view, model_.stripZoom(), DrawingRatio()});
}

void PageViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kDeskColor);
    if (!model_.HasBook()) return;
    const int64_t x0 = horizontalScrollBar()->value();
    const int64_t y0 = verticalScrollBar()->value();
    const double zoom = model_.stripZoom();
    const double ratio = DrawingRatio();
    // The plan lists the views the viewport at x0 shows, each laid out by ViewRect.
    const PaintPlan plan = model_.Paint(x0);
    std::vector<int32_t> visible;
    int64_t visibleBytes = 0;
    for (const moshu::DrawnView& drawn : plan.views) {
        visible.push_back(drawn.view);
        const StripRect r = model_.ViewRect(drawn.view);
        // Strip coordinates become viewport coordinates by subtracting the scroll positions.
        const QRect target(static_cast<int>(r.x - x0), static_cast<int>(r.y - y0), r.width,
                           r.height);
        // Bytes are counted for each visible view, even when it lies outside the repainted area,
        // so the budget covers the whole screen: a 500 × 700 view at ratio 2 counts 1001 × 1401 ×
        // 4 bytes.
        visibleBytes += static_cast<int64_t>(r.width * ratio + 1) *
                        static_cast<int64_t>(r.height * ratio + 1) * 4;
        if (!target.intersects(event->rect())) continue;
        const QImage image = cache_.Find({drawn.view, zoom, ratio});
        if (!image.isNull()) {
            painter.drawImage(target.topLeft(), image);
            continue;
        }
        painter.fillRect(target, kFrameFill);
        painter.setPen(kFrameLine);
        // Shrunk by one pixel, the one-pixel outline stays inside the view's rectangle.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
    const QRect mark = markedCell();
    if (!mark.isEmpty()) {
        painter.setPen(QPen(kSourceMark, 1));
        painter.setBrush(Qt::NoBrush);
        // Grown one pixel up and left, so that with the one-pixel pen the outline runs around the
        // cell.
        painter.drawRect(mark.adjusted(-1, -1, 0, 0));
    }
    // Twice what is on screen, never below the base amount, so the neighbours requested below also
    // fit.
    cache_.SetBudget(std::max(kBaseCacheBytes, 2 * visibleBytes));
    RequestDrawings(visible);
    int drawn = 0;
    for (int32_t view : visible)
        drawn += cache_.Contains({view, zoom, ratio}) ? 1 : 0;
    emit viewsPainted(static_cast<int>(visible.size()), drawn);
}

void PageViewWidget::RequestDrawings(const std::vector<int32_t>& visible) {
    if (visible.empty()) return;
    const double zoom = model_.stripZoom();
    const double ratio = DrawingRatio();
    std::vector<int32_t> views = visible;
    // The views on either side next, so that paging on finds them drawn.
    const auto [low, high] = std::minmax_element(visible.begin(), visible.end());
    // Visible views 4 and 5 add 3 and 6; 6 only when the book has more than 6 views.
    if (*low > 0) views.push_back(*low - 1);
    if (*high + 1 < model_.ViewCount()) views.push_back(*high + 1);
    std::vector<DrawRequest> requests;
    for (int32_t view : views) {
        if (cache_.Contains({view, zoom, ratio})) continue;
        // Each request carries the book and its id, so a drawing that arrives after a book change
        // is recognised by OnViewDrawn and dropped.
        requests.push_back({model_.book(), bookId_, view, zoom, ratio});
    }
    worker_->Request(std::move(requests));
}

void PageViewWidget::OnViewDrawn(const DrawnImage& drawn) {
    if (drawn.bookId != bookId_) return;
    // Drawings at another zoom or ratio are cached too; only a current one repaints.
    cache_.Insert({drawn.view, drawn.zoom, drawn.devicePixelRatio}, drawn.image);
    if (drawn.zoom == model_.stripZoom() && drawn.devicePixelRatio == DrawingRatio()) {
        const StripRect r = model_.ViewRect(drawn.view);
        // Only the view's own rectangle is repainted, in viewport coordinates.
        viewport()->update(QRect(static_cast<int>(r.x - horizontalScrollBar()->value()),
                                 static_cast<int>(r.y - verticalScrollBar()->value()), r.width,
                                 r.height));
    }
    emit viewDrawn(drawn.view);
}

void PageViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // While printing, the zoom is the printing's, and the strip is left as it is.
    if (model_.printing()) return;
    // The strip's size (and a fit entry's zoom) follows the client area: the current view
    // keeps its place.
    const int32_t view = model_.currentView();
    Relayout();
    if (model_.HasBook()) goToView(view);
}

void PageViewWidget::scrollContentsBy(int, int) {
    // The deltas are not used: the bar values are read again, and the whole viewport repaints.
    FollowScroll();
    viewport()->update();
}

void PageViewWidget::keyPressEvent(QKeyEvent* event) {
    std::optional<int32_t> target;
    if (event->key() == Qt::Key_Left)
        target = model_.ArrowTarget(ArrowKey::Left);
    else if (event->key() == Qt::Key_Right)
        target = model_.ArrowTarget(ArrowKey::Right);
    else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // An arrow with no target (the strip's end) is still accepted, so the key does not scroll.
    if (target) goToView(*target);
    event->accept();
}

void PageViewWidget::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl with a purely horizontal turn (y of 0) zooms neither way but is still accepted.
        if (delta.y() > 0)
            zoomIn();
        else if (delta.y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier || delta.x() != 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // The strip reads leftwards: turning the wheel towards the reader moves on through the
    // book.
    QScrollBar* h = horizontalScrollBar();
    // One wheel notch gives an angle delta of 120, so it moves three line steps: with a step of 40
    // that is 120 pixels.
    h->setValue(h->value() + delta.y() * h->singleStep() * 3 / 120);
    event->accept();
}

void PageViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !model_.HasBook()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    lastDragPosition_ = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PageViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const QPoint delta = position - lastDragPosition_;
    lastDragPosition_ = position;
    // The strip moves with the hand: dragging right lowers the scroll value.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    if (model_.DragsVertically())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    event->accept();
}

void PageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    // Puts back the open hand set at the press.
    UpdateCursor();
    viewport()->update();
    event->accept();
}

void PageViewWidget::UpdateCursor() {
    if (model_.HasBook())
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

void PageViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !model_.HasBook()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const int64_t x0 = horizontalScrollBar()->value();
    const int64_t offset =
        model_.SourceAtStripPoint(x0, x0 + p.x(), int64_t{verticalScrollBar()->value()} + p.y());
    if (offset >= 0) emit sourceDoubleClicked(offset);
    event->accept();
}

void PageViewWidget::MarkSource(qint64 offset) {
    // Every negative offset is stored as -1, the value that means nothing is outlined.
    markedSource_ = offset < 0 ? -1 : offset;
    // Resetting the stored zoom makes FindMark look the new offset up instead of keeping the old
    // place.
    markZoom_ = 0;
    FindMark();
    if (markPlace_ && markPlace_->view != model_.currentView()) goToView(markPlace_->view);
    viewport()->update();
}

void PageViewWidget::FindMark() {
    if (markedSource_ < 0 || !model_.HasBook()) {
        markPlace_.reset();
        return;
    }
    // The place is reused until the zoom or the book changes.
    if (markZoom_ == model_.stripZoom() && markBook_ == bookId_) return;
    markPlace_ = model_.LocateSource(markedSource_);
    markZoom_ = model_.stripZoom();
    markBook_ = bookId_;
}

QRect PageViewWidget::markedCell() {
    FindMark();
    if (!markPlace_) return {};
    const StripRect& c = markPlace_->cell;
    return QRect(static_cast<int>(c.x - horizontalScrollBar()->value()),
                 static_cast<int>(c.y - verticalScrollBar()->value()), c.width, c.height);
}

}  // namespace moshu
