// A progress dialog that can cancel long work (printing many sheets, a PDF export): called
// after each step with the steps done and in all, it answers false once the user cancelled.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QProgressDialog;
class QWidget;

namespace moshu {

class CancellableProgress {
  public:
    // The dialog shows only when the work lasts longer than half a second.
    CancellableProgress(QWidget* parent, const QString& label, int32_t total);
    ~CancellableProgress();
    CancellableProgress(const CancellableProgress&) = delete;
    CancellableProgress& operator=(const CancellableProgress&) = delete;

    bool operator()(int32_t done, int32_t total);
    QProgressDialog& dialog() { return *dialog_; }

  private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace moshu
