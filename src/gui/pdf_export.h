// "導出PDF": the open book written as the vector PDF of `moshu render` (the contents as its
// outline, the views' page labels, searchable text), with a progress dialog that can cancel.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace moshu {

class Document;

enum class PdfExportOutcome { Written, Cancelled, Failed };

// Writes every view of `book` to `path`. The file is written through a temporary file and a
// rename: a cancelled or failed export leaves the target as it was. `progressParent`: where
// the progress dialog shows (none when null). On failure `error` holds the reason.
PdfExportOutcome ExportBookPdf(const Document& book, const QString& path,
                               const std::string& fontConfig, QWidget* progressParent,
                               QString* error);

}  // namespace moshu
