// The printing commands of the main window: print, print preview, page setup and the PDF
// export, each one function of the window.
#pragma once

namespace moshu {

class MainWindow;

void PrintBookCommand(MainWindow& window);
void PrintPreviewCommand(MainWindow& window);
void PageSetupCommand(MainWindow& window);
void ExportPdfCommand(MainWindow& window);

}  // namespace moshu
