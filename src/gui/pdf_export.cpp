/*
 * Renders the whole book with a BookRenderer and turns its boolean result and message into an
 * outcome; a cancel is told apart from a failure only by the message.
 */
#include "gui/pdf_export.h"

#include <QFile>

#include "shell/document.h"

namespace moshu {

PdfExportOutcome ExportBookPdf(const Document& book, const QString& path,
                               const std::string& fontConfig, const ViewProgress& progress,
                               QString* error) {
    BookRenderer renderer(book, fontConfig);
    std::string message;
    if (renderer.WritePdf(QFile::encodeName(path).toStdString(), ViewRange{}, message, progress))
        return PdfExportOutcome::Written;
    if (message == kWritingCancelled) return PdfExportOutcome::Cancelled;
    // A cancel leaves error untouched; only a failure fills it.
    if (error) *error = QString::fromStdString(message);
    return PdfExportOutcome::Failed;
}

}  // namespace moshu
