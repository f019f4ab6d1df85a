/*
 * Keeps the layout and cover parameter widgets in step with the ParamWindows model, which decides
 * which are open and shown for the style of the page in view. Each command or page change updates
 * the model first, then Sync creates a widget on first need, refreshes and shows or hides it, or
 * deletes it once the model closes it. Closing a widget reports back to the model and syncs again.
 * Undo and redo in both widgets go to the session.
 */
#include "gui/param_windows.h"

#include <QWidget>

#include "gui/cover_window.h"
#include "gui/dialog_controls.h"
#include "gui/layout_window.h"
#include "shell/app_session.h"

namespace moshu {

ParamWindowsView::ParamWindowsView(AppSession& session, ParamDialogs& dialogs, QWidget* window)
    : QObject(window), session_(session), window_(window), windows_(session, dialogs) {}

ParamWindowsView::~ParamWindowsView() {
    // The model's change callback is cleared first so that it cannot reach a widget deleted below.
    if (LayoutWindow* model = windows_.main()) model->changed = nullptr;
    // A pointer already null after deleteLater makes these deletes do nothing.
    delete layoutWidget_.data();
    delete coverWidget_.data();
}

LayoutWindowWidget* ParamWindowsView::layoutWindow() const {
    return layoutWidget_;
}

CoverWindowWidget* ParamWindowsView::coverWindow() const {
    return coverWidget_;
}

std::optional<std::u16string> ParamWindowsView::PageStyleName() const {
    const auto& document = session_.document();
    const int32_t view = session_.state.currentView;
    if (!document || view < 0) return std::nullopt;
    const ViewPages pages = document->composition.PagesOfView(view);
    const auto& list = document->book.pages;
    // No page style when the view has no right page inside the book's page list: a right page of 5
    // in a book of 5 pages gives none.
    if (pages.RightPage < 0 || static_cast<size_t>(pages.RightPage) >= list.size())
        return std::nullopt;
    return list[static_cast<size_t>(pages.RightPage)].styleName.str();
}

void ParamWindowsView::ShowParamWindow(bool show) {
    windows_.ShowParamWindow(show, PageStyleName());
    Sync();
    if (!show) return;
    // The command brings the window shown to the front, where the user looks for it.
    for (QWidget* shown :
         {static_cast<QWidget*>(layoutWidget_.data()), static_cast<QWidget*>(coverWidget_.data())})
        if (shown && shown->isVisible()) {
            shown->raise();
            shown->activateWindow();
        }
}

void ParamWindowsView::Undo() {
    session_.UndoParams();
}

void ParamWindowsView::Redo() {
    session_.RedoParams();
}

void ParamWindowsView::Sync() {
    // Both widgets share one set of undo and redo actions, all of which go to the session.
    const HistorySteps steps{[this] { Undo(); }, [this] { Redo(); },
                             [this] { return session_.CanUndoParams(); },
                             [this] { return session_.CanRedoParams(); }};
    if (LayoutWindow* model = windows_.main()) {
        if (!layoutWidget_) {
            layoutWidget_ = new LayoutWindowWidget(*model, steps, window_);
            layoutWidget_->setWindowFlag(Qt::Tool);
            connect(layoutWidget_, &LayoutWindowWidget::closed, this, [this] {
                // The widget goes after the model: the model must not call it any more.
                if (LayoutWindow* closing = windows_.main()) closing->changed = nullptr;
                windows_.CloseMain();
                Sync();
            });
        }
        layoutWidget_->Refresh();
        layoutWidget_->setVisible(windows_.mainVisible());
    } else if (layoutWidget_) {
        layoutWidget_->hide();
        // deleteLater rather than delete: Sync can run inside the widget's own closed signal, and
        // the widget must outlive that call.
        layoutWidget_->deleteLater();
        layoutWidget_ = nullptr;
    }
    if (CoverWindow* model = windows_.cover()) {
        if (!coverWidget_) {
            coverWidget_ = new CoverWindowWidget(*model, steps, window_);
            coverWidget_->setWindowFlag(Qt::Tool);
            connect(coverWidget_, &CoverWindowWidget::closed, this, [this] {
                windows_.CloseCover();
                Sync();
            });
        }
        // The title is set on every sync, since the model may retitle the window for a new page in
        // view.
        coverWidget_->setWindowTitle(Q(windows_.coverTitle()));
        coverWidget_->setVisible(windows_.coverVisible());
    } else if (coverWidget_) {
        coverWidget_->hide();
        coverWidget_->deleteLater();
        coverWidget_ = nullptr;
    }
}

}  // namespace moshu
