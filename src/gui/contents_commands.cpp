#include "gui/contents_commands.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>

#include "gui/contents_para_dialog.h"
#include "gui/main_window.h"

namespace moshu {

namespace {

// The progress of a project export, with a cancel button that the loop asks about. The
// dialog appears with the first step: the export of one text has none.
class QtProgress : public ProgressSink {
  public:
    QtProgress(const QString& label, QWidget* parent) : label_(label), parent_(parent) {}
    void step(int32_t done, int32_t total) override {
        Dialog().setMaximum(total);
        Dialog().setValue(done);
        QApplication::processEvents();
    }
    bool cancelled() override {
        QApplication::processEvents();  // a click on the cancel button arrives here
        return dialog_ && dialog_->wasCanceled();
    }

  private:
    QProgressDialog& Dialog() {
        if (!dialog_) {
            dialog_ = std::make_unique<QProgressDialog>(parent_);
            dialog_->setObjectName(QStringLiteral("exportProgress"));
            dialog_->setWindowTitle(label_);
            dialog_->setLabelText(label_);
            dialog_->setAccessibleName(label_);
            dialog_->setCancelButtonText(QStringLiteral("取消"));
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
        }
        return *dialog_;
    }

    QString label_;
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> dialog_;
};

// The project's files opened through the session, shown in the window as they open.
class WindowExportHost : public ContentsExportHost {
  public:
    explicit WindowExportHost(MainWindow& window) : window_(window) {}
    OpenResult OpenFile(int32_t index) override {
        return window_.session().OpenFileForExport(index);
    }
    TextContents Contents() const override {
        const AppSession& session = window_.session();
        if (!session.document()) return {};
        return ContentsOf(session.state.title, session.document()->composition);
    }
    void GoToView(int32_t view) override { window_.ShowView(view); }

  private:
    MainWindow& window_;
};

}  // namespace

void ExportContentsCommand(MainWindow& window, ContentsExportKind kind) {
    ContentsOptions options;
    if (kind == ContentsExportKind::Contents) {
        // Cancel in the dialog ends the command without a word.
        const auto chosen =
            ContentsParaDialog::Choose(ContentsOptions{}, window.dialogs(), &window);
        if (!chosen) return;
        options = *chosen;
    }
    const QString label = kind == ContentsExportKind::Bookmarks ? QStringLiteral("導出書籤")
                                                                : QStringLiteral("導出目錄");
    WindowExportHost host(window);
    QtProgress progress(label, &window);
    AppSession& session = window.session();
    RunContentsExport(kind, session.state, session.project(), options, host, progress,
                      window.dialogs());
}

}  // namespace moshu
