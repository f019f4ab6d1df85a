/*
 * Wraps a window-modal QProgressDialog as a progress callback. Each call moves the bar to the
 * steps done, adopting a changed total, and answers false once cancel was pressed.
 */
#include "gui/cancellable_progress.h"

#include <QProgressDialog>

namespace moshu {

CancellableProgress::CancellableProgress(QWidget* parent, const QString& label, int32_t total)
    : dialog_(std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, total, parent)) {
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
}

CancellableProgress::~CancellableProgress() = default;

bool CancellableProgress::operator()(int32_t done, int32_t total) {
    if (dialog_->maximum() != total) dialog_->setMaximum(total);
    dialog_->setValue(done);
    return !dialog_->wasCanceled();
}

}  // namespace moshu
