// The page view: every view of the book on one strip read from right to left, scrolled with
// the scroll bars, the arrow keys, the mouse wheel and by dragging with the hand; Ctrl and the
// wheel zoom. Views are drawn by the drawing worker at the screen's device pixel ratio and
// kept in a cache; a view not drawn yet shows its empty page frame, so painting never waits.
// Where views lie, which one is current, what the zoom is and what the status text says are
// the page view model's; this widget only draws what the model says and passes the user's
// gestures on.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gui/view_drawing_worker.h"
#include "gui/view_image_cache.h"
#include "shell/document.h"
#include "shell/navigation.h"
#include "shell/page_view_model.h"

namespace moshu {

class PageViewWidget : public QAbstractScrollArea, public ViewNavigator {
    Q_OBJECT

  public:
    // `fontConfig`: a fontconfig file replacing the system's for the drawing (tests).
    explicit PageViewWidget(QWidget* parent = nullptr, const std::string& fontConfig = {});
    ~PageViewWidget() override;

    // Shows a typeset document (null: nothing). The document must not change afterwards: a
    // new typesetting comes as a new document. The zoom and the view index survive.
    void SetBook(std::shared_ptr<const Document> book);
    void setBook(std::shared_ptr<const Document> book) { SetBook(std::move(book)); }
    const std::shared_ptr<const Document>& book() const { return model_.book(); }
    const PageViewModel& model() const { return model_; }
    // The zoom and printing state, for printing (see PrintingGuard).
    PageViewLayout& layout() { return model_.layout(); }

    // Single or double display: the book is typeset again in the other display (a new
    // document, see book()) and the same page stays in view. False when refused (a scroll has
    // no double display) or nothing changed.
    bool setDoublePage(bool doublePage);
    bool doublePage() const { return model_.doublePage(); }

    // Scrolls so that `view` (clamped) is the left-most visible view.
    void goToView(int view);
    int currentView() const { return model_.currentView(); }
    int viewCount() const { return model_.ViewCount(); }
    // The zoom box entry 0 … 9 (clamped): 25 % … 400 %, fit width, fit height, fit page.
    void setZoomIndex(int index);
    int zoomIndex() const { return model_.zoomIndex(); }
    double zoomFactor() const { return model_.zoom(); }
    void zoomIn();
    void zoomOut();
    // The page status text of the current view (also the accessible description).
    QString statusText() const { return statusText_; }

    // ViewNavigator, for navigation and printing.
    int32_t ViewCount() const override { return model_.ViewCount(); }
    int32_t CurrentView() const override { return model_.currentView(); }
    void GoToView(int32_t view) override { goToView(view); }
    // The names the window's first version used.
    void ZoomIn() { zoomIn(); }
    void ZoomOut() { zoomOut(); }
    void SetZoomIndex(int32_t index) { setZoomIndex(index); }
    QString StatusText() const { return statusText_; }

    // The fontconfig file the drawing uses (empty: the system's); printing uses it too.
    const std::string& fontConfig() const { return fontConfig_; }

    // The image drawn for `view` at the current zoom and ratio; null while it is not drawn.
    QImage CachedImage(int32_t view);
    double DrawingRatio() const;

    // The character outlined by MarkSource: its text position and its cell in the viewport
    // (empty when nothing is outlined or it is off the screen).
    qint64 markedSource() const { return markedSource_; }
    QRect markedCell();

  public slots:
    // Outlines the character from text position `offset` (or the first drawn after it) with
    // a thin rectangle over the page image, turning to its view when it is on another one. A
    // negative offset clears the outline.
    void MarkSource(qint64 offset);

  signals:
    // The current view changed (-1: nothing shown). currentViewChanged is the same signal
    // under the name of the window's first version.
    void viewChanged(int view);
    void currentViewChanged(int view);
    void statusTextChanged(const QString& text);
    // The zoom factor changed: a zoom box entry was chosen, or a fit entry followed the window.
    void zoomChanged(double zoom);
    // The zoom box entry changed (zoom in and out choose one).
    void zoomIndexChanged(int zoomIndex);
    void doublePageChanged(bool doublePage);
    // A drawing arrived from the worker and is in the cache.
    void viewDrawn(int view);
    // A paint of the views on screen ended; `drawn` of the `visible` views had their images
    // (the rest showed their empty frames). For measuring what the user sees.
    void viewsPainted(int visible, int drawn);
    // A character was double-clicked: its position in the text (the text pane selects it).
    void sourceDoubleClicked(qint64 offset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Relayout();
    void FollowScroll();
    void AfterZoom(int32_t view);
    void OnViewDrawn(const DrawnImage& drawn);
    void RequestDrawings(const std::vector<int32_t>& visible);
    void UpdateCursor();
    void SetStatus(const QString& text, int32_t view);
    // Finds the outlined character's place again when the zoom or the book changed.
    void FindMark();

    PageViewModel model_;
    uint64_t bookId_ = 0;
    ViewImageCache cache_;
    bool dragging_ = false;
    QPoint lastDragPosition_;
    QString statusText_;
    int32_t shownView_ = -1;
    std::string fontConfig_;
    // The outlined character: its text position (-1: none) and its place found at markZoom_
    // for markBook_ (found again after a zoom or a new book).
    qint64 markedSource_ = -1;
    std::optional<PageViewModel::SourceOnStrip> markPlace_;
    double markZoom_ = 0;
    uint64_t markBook_ = 0;
    std::unique_ptr<ViewDrawingWorker> worker_;  // last: stopped before the rest goes
};

}  // namespace moshu
