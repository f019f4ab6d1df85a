#include "gui/page_view_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace moshu {

namespace {

// The desk the pages lie on, and the empty frame of a page not drawn yet.
const QColor kDeskColor(0x9a, 0x9a, 0x9a);
const QColor kFrameFill(0xfb, 0xfa, 0xf6);
const QColor kFrameLine(0x70, 0x70, 0x70);

// What the cache of drawn views may hold at least; more when the views on screen need it.
constexpr int64_t kBaseCacheBytes = int64_t{256} << 20;

}  // namespace

PageViewWidget::PageViewWidget(QWidget* parent, const std::string& fontConfig)
    : QAbstractScrollArea(parent), cache_(kBaseCacheBytes) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("頁面"));
    // Deliveries arrive on the worker's thread and are handed to this object's thread; a
    // delivery still queued when the widget goes is dropped with it.
    worker_ = std::make_unique<ViewDrawingWorker>(
        [this](DrawnView drawn) {
            QMetaObject::invokeMethod(
                this, [this, drawn = std::move(drawn)] { OnViewDrawn(drawn); },
                Qt::QueuedConnection);
        },
        fontConfig);
    Relayout();
}

PageViewWidget::~PageViewWidget() {
    worker_.reset();
}

void PageViewWidget::SetBook(std::shared_ptr<const Document> book) {
    book_ = std::move(book);
    ++bookId_;
    cache_.Clear();
    worker_->Request({});
    strip_.SetBook(book_);
    Relayout();
    GoToView(strip_.state().currentView);
    UpdateCursor();
    viewport()->update();
}

void PageViewWidget::Relayout() {
    strip_.SetClientSize(viewport()->width(), viewport()->height());
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(strip_.StripWidth() - viewport()->width(), 0));
    h->setPageStep(std::max(strip_.PageStepX(), 1));
    h->setSingleStep(strip_.LineStepX());
    v->setRange(0, std::max(strip_.StripHeight() - viewport()->height(), 0));
    v->setPageStep(std::max(viewport()->height(), 1));
    v->setSingleStep(strip_.LineStepY());
}

void PageViewWidget::GoToView(int32_t view) {
    strip_.GoToView(view);
    const int32_t before = strip_.state().currentView;
    horizontalScrollBar()->setValue(strip_.ScrollXOfView(before));
    // The scroll bar may not reach the view's place (the ends of the strip): what the client
    // area shows then decides, as after any scroll.
    FollowScroll();
    viewport()->update();
}

void PageViewWidget::FollowScroll() {
    strip_.FollowScroll(horizontalScrollBar()->value());
    const QString text = QString::fromStdU16String(strip_.StatusText());
    if (text != statusText_) {
        statusText_ = text;
        setAccessibleDescription(text);
        emit statusTextChanged(text);
        emit currentViewChanged(strip_.state().currentView);
    }
}

void PageViewWidget::ZoomIn() {
    if (strip_.ZoomIn()) AfterZoom();
}

void PageViewWidget::ZoomOut() {
    if (strip_.ZoomOut()) AfterZoom();
}

void PageViewWidget::SetZoomIndex(int32_t index) {
    if (strip_.SetZoomIndex(index)) AfterZoom();
}

void PageViewWidget::AfterZoom() {
    const int32_t view = strip_.state().currentView;
    worker_->Request({});
    Relayout();
    GoToView(view);
    emit zoomChanged(strip_.state().zoom);
}

QString PageViewWidget::StatusText() const {
    return statusText_;
}

double PageViewWidget::DrawingRatio() const {
    return viewport()->devicePixelRatioF();
}

QImage PageViewWidget::CachedImage(int32_t view) {
    return cache_.Find({view, strip_.state().zoom, DrawingRatio()});
}

void PageViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kDeskColor);
    if (!strip_.HasBook()) return;
    const int x0 = horizontalScrollBar()->value();
    const int y0 = verticalScrollBar()->value();
    const double zoom = strip_.state().zoom;
    const double ratio = DrawingRatio();
    const std::vector<int32_t> visible = strip_.VisibleViews(x0);
    int64_t visibleBytes = 0;
    for (int32_t view : visible) {
        const StripRect r = strip_.ViewRect(view);
        const QRect target(r.x - x0, r.y - y0, r.width, r.height);
        visibleBytes += static_cast<int64_t>(r.width * ratio + 1) *
                        static_cast<int64_t>(r.height * ratio + 1) * 4;
        if (!target.intersects(event->rect())) continue;
        const ViewImageKey key{view, zoom, ratio};
        const QImage image = cache_.Find(key);
        if (!image.isNull()) {
            painter.drawImage(target.topLeft(), image);
            continue;
        }
        painter.fillRect(target, kFrameFill);
        painter.setPen(kFrameLine);
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
    cache_.SetBudget(std::max(kBaseCacheBytes, 2 * visibleBytes));
    RequestDrawings(visible);
    int drawn = 0;
    for (int32_t view : visible)
        drawn += cache_.Contains({view, zoom, ratio}) ? 1 : 0;
    emit viewsPainted(static_cast<int>(visible.size()), drawn);
}

void PageViewWidget::RequestDrawings(const std::vector<int32_t>& visible) {
    if (visible.empty()) return;
    const double zoom = strip_.state().zoom;
    const double ratio = DrawingRatio();
    std::vector<int32_t> views = visible;
    // The views on either side next, so that paging on finds them drawn.
    const auto [low, high] = std::minmax_element(visible.begin(), visible.end());
    if (*low > 0) views.push_back(*low - 1);
    if (*high + 1 < strip_.ViewCount()) views.push_back(*high + 1);
    std::vector<DrawRequest> requests;
    for (int32_t view : views) {
        if (cache_.Contains({view, zoom, ratio})) continue;
        requests.push_back({book_, bookId_, view, zoom, ratio});
    }
    worker_->Request(std::move(requests));
}

void PageViewWidget::OnViewDrawn(const DrawnView& drawn) {
    if (drawn.bookId != bookId_) return;
    cache_.Insert({drawn.view, drawn.zoom, drawn.devicePixelRatio}, drawn.image);
    if (drawn.zoom == strip_.state().zoom && drawn.devicePixelRatio == DrawingRatio()) {
        const StripRect r = strip_.ViewRect(drawn.view);
        viewport()->update(QRect(r.x - horizontalScrollBar()->value(),
                                 r.y - verticalScrollBar()->value(), r.width, r.height));
    }
    emit viewDrawn(drawn.view);
}

void PageViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The strip's size follows the client area: the current view keeps its place.
    const int32_t view = strip_.state().currentView;
    Relayout();
    if (strip_.HasBook()) GoToView(view);
}

void PageViewWidget::scrollContentsBy(int, int) {
    FollowScroll();
    viewport()->update();
}

void PageViewWidget::keyPressEvent(QKeyEvent* event) {
    int32_t target = -1;
    if (event->key() == Qt::Key_Left)
        target = strip_.ViewForLeftArrow();
    else if (event->key() == Qt::Key_Right)
        target = strip_.ViewForRightArrow();
    else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (target >= 0) GoToView(target);
    event->accept();
}

void PageViewWidget::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta.y() > 0)
            ZoomIn();
        else if (delta.y() < 0)
            ZoomOut();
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
    h->setValue(h->value() + delta.y() * h->singleStep() * 3 / 120);
    event->accept();
}

void PageViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !strip_.HasBook()) {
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
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    if (strip_.DragsVertically())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    event->accept();
}

void PageViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    UpdateCursor();
    viewport()->update();
    event->accept();
}

void PageViewWidget::UpdateCursor() {
    if (strip_.HasBook())
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

}  // namespace moshu
