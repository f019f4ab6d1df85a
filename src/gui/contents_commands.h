// Commands 40097 and 40115: the bookmark and contents exports with their dialogs, a progress
// dialog that can be cancelled, and the project's files opened through the session.
#pragma once

#include "shell/contents_export.h"

namespace moshu {

class MainWindow;

void ExportContentsCommand(MainWindow& window, ContentsExportKind kind);

}  // namespace moshu
