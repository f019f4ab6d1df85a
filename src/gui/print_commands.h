// The file menu's printing commands: print, print preview, page setup, and "導出PDF".
#pragma once

namespace moshu {

class MainWindow;

void PrintBookCommand(MainWindow& window);
void PrintPreviewCommand(MainWindow& window);
void PageSetupCommand(MainWindow& window);
void ExportPdfCommand(MainWindow& window);

}  // namespace moshu
