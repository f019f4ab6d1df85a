// "導出PDF": the open book written as the vector PDF of `moshu render` (the contents as its
// outline, the views' page labels, searchable text), with a progress dialog that can cancel.
#pragma once

#include <QString>
#include <string>

#include "shell/book_render.h"

namespace moshu {

class Document;

enum class PdfExportOutcome { Written, Cancelled, Failed };

// Writes every view of `book` to `path`, telling `progress` after each view (false cancels;
// a CancellableProgress shows a dialog). The file is written through a temporary file and a
// rename: a cancelled or failed export leaves the target as it was. On failure `error` holds
// the reason.
PdfExportOutcome ExportBookPdf(const Document& book, const QString& path,
                               const std::string& fontConfig, const ViewProgress& progress,
                               QString* error);

}  // namespace moshu
