// Until printing is bound, each printing command says that it is not available yet.
#include <QString>

#include "gui/main_window.h"
#include "gui/print_commands.h"

namespace moshu {

namespace {
void NotAvailableYet(MainWindow& window) {
    window.Tell(QStringLiteral("not available yet"));
}
}  // namespace

void PrintBookCommand(MainWindow& window) {
    NotAvailableYet(window);
}
void PrintPreviewCommand(MainWindow& window) {
    NotAvailableYet(window);
}
void PageSetupCommand(MainWindow& window) {
    NotAvailableYet(window);
}
void ExportPdfCommand(MainWindow& window) {
    NotAvailableYet(window);
}

}  // namespace moshu
