#include "gui/pdf_export.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressDialog>
#include <memory>

#include "shell/book_render.h"
#include "shell/document.h"

namespace moshu {

PdfExportOutcome ExportBookPdf(const Document& book, const QString& path,
                               const std::string& fontConfig, QWidget* progressParent,
                               QString* error) {
    BookRenderer renderer(book, fontConfig);
    std::unique_ptr<QProgressDialog> progress;
    if (progressParent) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("正在導出PDF…"),
                                                     QStringLiteral("取消"), 0,
                                                     renderer.ViewCount(), progressParent);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
    }
    std::string message;
    const bool written = renderer.WritePdf(QFile::encodeName(path).toStdString(), ViewRange{},
                                           message, [&progress](int32_t done, int32_t) {
                                               if (!progress) return true;
                                               progress->setValue(done);
                                               return !progress->wasCanceled();
                                           });
    if (written) return PdfExportOutcome::Written;
    if (message == kWritingCancelled) return PdfExportOutcome::Cancelled;
    if (error) *error = QString::fromStdString(message);
    return PdfExportOutcome::Failed;
}

}  // namespace moshu
