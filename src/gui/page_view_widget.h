// The page view: every view of the book on one strip read from right to left, scrolled with
// the scroll bars, the arrow keys, the mouse wheel and by dragging with the hand; Ctrl and the
// wheel zoom. Views are drawn by the drawing worker at the screen's device pixel ratio and
// kept in a cache; a view not drawn yet shows its empty page frame, so painting never waits.
// Where views lie, which one is current and what the zoom is are the strip model's; this
// widget only draws what the model says and passes the user's gestures on.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/page_strip_placeholder.h"
#include "gui/view_drawing_worker.h"
#include "gui/view_image_cache.h"
#include "shell/document.h"

namespace moshu {

class PageViewWidget : public QAbstractScrollArea {
    Q_OBJECT

  public:
    // `fontConfig`: a fontconfig file replacing the system's for the drawing (tests).
    explicit PageViewWidget(QWidget* parent = nullptr, const std::string& fontConfig = {});
    ~PageViewWidget() override;

    // Shows a typeset document (null: nothing). The document must not change afterwards: a
    // new typesetting comes as a new document.
    void SetBook(std::shared_ptr<const Document> book);
    const PageStripPlaceholder& strip() const { return strip_; }

    // Scrolls so that `view` is the left-most visible view.
    void GoToView(int32_t view);
    void ZoomIn();
    void ZoomOut();
    void SetZoomIndex(int32_t index);

    // The page status text of the current view (also the accessible description).
    QString StatusText() const;
    // The image drawn for `view` at the current zoom and ratio; null while it is not drawn.
    QImage CachedImage(int32_t view);
    double DrawingRatio() const;

  signals:
    void currentViewChanged(int view);
    void statusTextChanged(const QString& text);
    void zoomChanged(double zoom);
    // A drawing arrived from the worker and is in the cache.
    void viewDrawn(int view);
    // A paint of the views on screen ended; `drawn` of the `visible` views had their images
    // (the rest showed their empty frames). For measuring what the user sees.
    void viewsPainted(int visible, int drawn);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Relayout();
    void FollowScroll();
    void AfterZoom();
    void OnViewDrawn(const DrawnView& drawn);
    void RequestDrawings(const std::vector<int32_t>& visible);
    void UpdateCursor();

    PageStripPlaceholder strip_;
    std::shared_ptr<const Document> book_;
    uint64_t bookId_ = 0;
    ViewImageCache cache_;
    bool dragging_ = false;
    QPoint lastDragPosition_;
    QString statusText_;
    std::unique_ptr<ViewDrawingWorker> worker_;  // last: stopped before the rest goes
};

}  // namespace moshu
