/*
 * Implements the print, print preview, page setup and PDF export commands on the main window's
 * page view. Printing and preview each prepare a printer from the window's print setup and hand
 * the sheets to PrintSheets, with a CancellableProgress counting views. Export asks for a path and
 * delegates to ExportBookPdf. The commands that draw or export do nothing unless a book with at
 * least one view is shown.
 */
#include "gui/print_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>

#include "gui/book_printing.h"
#include "gui/cancellable_progress.h"
#include "gui/main_window.h"
#include "gui/page_view_widget.h"
#include "gui/pdf_export.h"

namespace moshu {

namespace {

// Sheets drawn for the preview: sharp enough on screen, light enough to hold every sheet.
constexpr int kPreviewDpi = 150;

// True only when the view holds a book and that book has at least one view.
bool HasViews(MainWindow& window) {
    return window.pageView()->book() && window.pageView()->viewCount() > 0;
}

}  // namespace

void PrintBookCommand(MainWindow& window) {
    if (!HasViews(window)) return;
    PageViewWidget& view = *window.pageView();
    QPrinter& printer = window.printer();
    PreparePrinter(printer, window.printSetup());
    QPrintDialog dialog(&printer, &window);
    // Pages in the dialog are views, numbered from 1 to the view count.
    dialog.setMinMax(1, view.viewCount());
    dialog.setFromTo(1, view.viewCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog may have chosen another printer, of another resolution.
    PreparePrinter(printer, window.printSetup());
    std::optional<SheetRange> range;
    QPageRanges pages;
    // Only an explicit page range produces a SheetRange and a page list; any other choice leaves
    // both empty.
    if (printer.printRange() == QPrinter::PageRange) {
        range = SheetRange{printer.fromPage(), printer.toPage()};
        pages = printer.pageRanges();
    }
    CancellableProgress progress(&window, QStringLiteral("正在打印…"), view.viewCount());
    // A cancelled print is not reported; only Failed tells the user.
    if (PrintSheets(printer, view, window.printSetup(), range, std::ref(progress), pages) ==
        PrintOutcome::Failed)
        window.Tell(QStringLiteral("打印出錯！"));
}

void PrintPreviewCommand(MainWindow& window) {
    if (!HasViews(window)) return;
    PageViewWidget& view = *window.pageView();
    // A separate printer with the main printer's page layout, so that the preview resolution set
    // below never reaches the real printer.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageLayout(window.printer().pageLayout());
    PreparePrinter(printer, window.printSetup());
    printer.setResolution(kPreviewDpi);
    QPrintPreviewDialog preview(&printer, &window);
    preview.setWindowTitle(QStringLiteral("打印預覽"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &window,
                     [&window, &view](QPrinter* target) {
                         CancellableProgress progress(&window, QStringLiteral("正在準備預覽…"),
                                                      view.viewCount());
                         PrintSheets(*target, view, window.printSetup(), std::nullopt,
                                     std::ref(progress));
                     });
    preview.exec();
}

void PageSetupCommand(MainWindow& window) {
    RunPageSetup(window.printer(), window.printSetup(), &window);
}

void ExportPdfCommand(MainWindow& window) {
    const std::shared_ptr<const Document> book = window.book();
    if (!book || window.pageView()->viewCount() == 0) return;
    const QFileInfo text(QString::fromStdU16String(book->textPath()));
    // Suggests "<title>.pdf" in the folder of the book's text file.
    const QString suggested =
        text.dir().filePath(QString::fromStdU16String(book->title()) + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(&window, QStringLiteral("導出PDF"), suggested,
                                                      QStringLiteral("PDF文件(*.pdf)"));
    if (path.isEmpty()) return;
    QString error;
    CancellableProgress progress(&window, QStringLiteral("正在導出PDF…"),
                                 window.pageView()->viewCount());
    // Only a failure is reported, with the path and the reason; a cancel ends silently.
    if (ExportBookPdf(*book, path, window.pageView()->fontConfig(), std::ref(progress), &error) ==
        PdfExportOutcome::Failed)
        window.Tell(QStringLiteral("導出PDF出錯！\n") + path + QStringLiteral("\n") + error);
}

}  // namespace moshu
