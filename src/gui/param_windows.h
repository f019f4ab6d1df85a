// The parameter windows of the main window: the 版式參數 window and the 封面參數 window,
// shown, hidden, bound and retitled as ParamWindows decides for the page in view, and the
// parameters' undo and redo that both offer.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>
#include <string>

#include "dialogs/layout_window.h"
#include "dialogs/param_dialogs.h"

class QWidget;

namespace moshu {

class AppSession;
class CoverWindowWidget;
class LayoutWindowWidget;

class ParamWindowsView : public QObject {
    Q_OBJECT
  public:
    // `window` owns the windows; `session` is the book they edit; `dialogs` opens their
    // sub-dialogs.
    ParamWindowsView(AppSession& session, ParamDialogs& dialogs, QWidget* window);
    ~ParamWindowsView() override;

    // show: the command 版式參數; false: the page in view changed (or the book did).
    void ShowParamWindow(bool show);
    void Undo();
    void Redo();

    LayoutWindowWidget* layoutWindow() const;
    CoverWindowWidget* coverWindow() const;
    ParamWindows& model() { return windows_; }

  private:
    std::optional<std::u16string> PageStyleName() const;
    // Makes the widgets what the model says: made, shown, hidden, closed.
    void Sync();

    AppSession& session_;
    QWidget* window_;
    ParamWindows windows_;
    QPointer<LayoutWindowWidget> layoutWidget_;
    QPointer<CoverWindowWidget> coverWidget_;
};

}  // namespace moshu
