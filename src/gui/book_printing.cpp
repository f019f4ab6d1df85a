/*
 * Prints a book's sheets through Qt. Stored settings are clamped into a PrintSetup and written
 * back. The printer gets its orientation, zero or minimum margins and a capped resolution. Page
 * setup uses the native dialog for a native printer and a small form otherwise. PrintSheets draws
 * each chosen sheet with a BookRenderer into cairo image bands, which a QPainter on the printer
 * places, and it reports progress per sheet; on cancel it removes a partly written PDF file.
 */
#include "gui/book_printing.h"

#include <cairo.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "gui/page_view_widget.h"
#include "render/cairo_canvas.h"
#include "shell/book_render.h"

namespace moshu {

namespace {

// A sheet is drawn in bands of at most this many pixels, so that a sheet at 600 dpi needs a
// few tens of megabytes, not hundreds.
constexpr int64_t kBandPixels = int64_t{8} << 20;

// This is the cleanup function for the band image. QImage wraps the surface's pixels without
// copying them and calls this when its last copy goes away, so the surface outlives the drawing of
// that image.
void DestroySurface(void* surface) {
    cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
}

// Draws one sheet on the painter (device pixels of the printable area) band by band.
bool DrawSheet(QPainter& painter, BookRenderer& renderer, int32_t view, double factor,
               const PrinterMetrics& m, const PrinterCaps& caps) {
    const int width = caps.horizontalResolution;
    const int height = caps.verticalResolution;
    // Rows per band are kBandPixels (8,388,608) divided by the width, at least 1 and at most the
    // sheet height. For a width of 4960 and a height of 7016 pixels, a band is 1691 rows, so the
    // sheet takes five bands and the last one has 252 rows; one band of four-byte pixels is about
    // 32 MiB.
    const int band = static_cast<int>(std::clamp<int64_t>(kBandPixels / width, 1, height));
    for (int top = 0; top < height; top += band) {
        const int rows = std::min(band, height - top);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, rows);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        cairo_t* cr = cairo_create(surface);
        // A new cairo image surface starts out black, so each band is painted white before the
        // renderer draws on it.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Shifting up by `top` lets the renderer draw the whole sheet in sheet coordinates, while
        // only rows top to top + rows fall on this surface.
        cairo_translate(cr, 0, -top);
        {
            CairoCanvas canvas(cr, 1.0);
            renderer.DrawSheetOn(canvas, view, factor, m.left, m.top, m.printableWidth,
                                 m.printableHeight);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        // Cairo's RGB24 keeps each pixel in 32 native-endian bits with the top byte unused, which
        // is the layout of QImage::Format_RGB32, so the bytes are used as they are; the stride is
        // passed because rows may be padded.
        const QImage image(cairo_image_surface_get_data(surface), width, rows,
                           cairo_image_surface_get_stride(surface), QImage::Format_RGB32,
                           DestroySurface, surface);
        painter.drawImage(QPoint(0, top), image);
    }
    return true;
}

}  // namespace

PrintSetup PrintSetupFromSettings(const AppSettings& s) {
    // A settings file is anybody's bytes: a margin below nothing or beyond any sheet is taken
    // as the nearest that makes sense.
    const auto margin = [](int32_t v) { return std::clamp(v, 0, kMaxPrintMargin); };
    PrintSetup setup;
    setup.margins = {margin(s.printMarginLeft), margin(s.printMarginTop),
                     margin(s.printMarginRight), margin(s.printMarginBottom)};
    // Any orientation other than kPrintPortrait, an unknown value included, becomes landscape.
    setup.orientation = s.printOrientation == kPrintPortrait ? kPrintPortrait : kPrintLandscape;
    return setup;
}

void StorePrintSetup(const PrintSetup& setup, AppSettings& s) {
    s.printMarginLeft = setup.margins.left;
    s.printMarginTop = setup.margins.top;
    s.printMarginRight = setup.margins.right;
    s.printMarginBottom = setup.margins.bottom;
    s.printOrientation = setup.orientation;
}

// Asks for zero margins and, when the printer refuses them, for its minimum margins in the
// layout's own units. The setup's margins are not put on the printer here; PrintSheets hands them
// to PrinterSetup. A resolution above kMaxPrintDpi is lowered to it.
void PreparePrinter(QPrinter& printer, const PrintSetup& setup) {
    printer.setPageOrientation(setup.orientation == kPrintPortrait ? QPageLayout::Portrait
                                                                   : QPageLayout::Landscape);
    if (!printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter))
        printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
    if (printer.resolution() > kMaxPrintDpi) printer.setResolution(kMaxPrintDpi);
}

// Margins are held in hundredths of a millimetre and shown in millimetres with two decimals, so
// 1250 shows as 12.50; each box allows 0 to 200 mm in half-millimetre steps.
PageSetupForm::PageSetupForm(const PrintSetup& setup, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("打印設置"));
    auto* form = new QFormLayout(this);
    orientation_ = new QComboBox(this);
    orientation_->addItems({QStringLiteral("縱向"), QStringLiteral("橫向")});
    orientation_->setCurrentIndex(setup.orientation == kPrintPortrait ? 0 : 1);
    const QString direction = QStringLiteral("方向");
    orientation_->setAccessibleName(direction);
    form->addRow(direction, orientation_);
    const QString captions[4] = {QStringLiteral("左邊距(毫米)"), QStringLiteral("上邊距(毫米)"),
                                 QStringLiteral("右邊距(毫米)"), QStringLiteral("下邊距(毫米)")};
    const int32_t values[4] = {setup.margins.left, setup.margins.top, setup.margins.right,
                               setup.margins.bottom};
    for (int side = 0; side < 4; ++side) {
        auto* box = new QDoubleSpinBox(this);
        box->setDecimals(2);
        box->setRange(0, 200);
        box->setSingleStep(0.5);
        box->setValue(values[side] / 100.0);
        box->setAccessibleName(captions[side]);
        form->addRow(captions[side], box);
        margins_[side] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Converts back with rounding to the nearest hundredth, so 12.5 mm gives 1250; the boxes' range
// keeps each value between 0 and 20000.
PrintSetup PageSetupForm::setup() const {
    const auto hundredths = [this](int side) {
        return static_cast<int32_t>(std::lround(margins_[side]->value() * 100));
    };
    PrintSetup s;
    s.orientation = orientation_->currentIndex() == 0 ? kPrintPortrait : kPrintLandscape;
    s.margins = {hundredths(0), hundredths(1), hundredths(2), hundredths(3)};
    return s;
}

// Non-native output gets the small form. A native printer first receives the setup's orientation
// and margins, so its dialog opens on them, and the chosen values are read back from the page
// layout in millimetres. Cancelling either dialog returns false and leaves `setup` untouched.
bool RunPageSetup(QPrinter& printer, PrintSetup& setup, QWidget* parent) {
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        PageSetupForm form(setup, parent);
        if (form.exec() != QDialog::Accepted) return false;
        setup = form.setup();
        return true;
    }
    printer.setPageOrientation(setup.orientation == kPrintPortrait ? QPageLayout::Portrait
                                                                   : QPageLayout::Landscape);
    const auto mm = [](int32_t hundredths) { return hundredths / 100.0; };
    printer.setPageMargins(QMarginsF(mm(setup.margins.left), mm(setup.margins.top),
                                     mm(setup.margins.right), mm(setup.margins.bottom)),
                           QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
    const auto hundredths = [](double v) { return static_cast<int32_t>(std::lround(v * 100)); };
    setup.margins = {hundredths(chosen.left()), hundredths(chosen.top()),
                     hundredths(chosen.right()), hundredths(chosen.bottom())};
    setup.orientation = printer.pageLayout().orientation() == QPageLayout::Portrait
                            ? kPrintPortrait
                            : kPrintLandscape;
    return true;
}

PrintOutcome PrintSheets(QPrinter& printer, PageViewWidget& view, const PrintSetup& setup,
                         std::optional<SheetRange> range, const ViewProgress& progress,
                         const QPageRanges& pages) {
    const std::shared_ptr<const Document> book = view.book();
    if (!book) return PrintOutcome::Nothing;
    BookRenderer renderer(*book, view.fontConfig());
    const int32_t viewCount = renderer.ViewCount();
    // Without a range, SheetsToPrint is asked with 0 and 0. That result, like a given range, is
    // checked again against the view count, and an empty answer prints nothing.
    if (!range) range = SheetsToPrint(0, 0, viewCount);
    if (range) range = SheetsToPrint(range->first, range->last, viewCount);
    if (!range) return PrintOutcome::Nothing;

    const PrinterCaps caps{printer.width(), printer.height(), printer.logicalDpiX(),
                           printer.logicalDpiY()};
    PrinterSetup measured;
    // If the printable area cannot be measured, the print ends as Failed before any page starts.
    if (!measured.Update(caps, setup.margins)) return PrintOutcome::Failed;
    const PrinterMetrics& m = measured.metrics();
    const PageExtent largest = LargestPage(book->params);
    const auto factorOf = [&](int32_t v) {
        return PrintingFactor(m, largest.width, largest.height, renderer.IsCoverView(v));
    };

    // From here on the screen is given its view and zoom back, however printing ends.
    PrintingGuard guard(view.layout(), view, factorOf(range->first - 1));
    QPainter painter;
    if (!painter.begin(&printer)) return PrintOutcome::Failed;
    const int32_t sheets = range->last - range->first + 1;
    // newPage is called only between sheets, so the job does not begin with a blank page.
    bool first = true;
    for (int32_t sheet = range->first; sheet <= range->last; ++sheet) {
        const std::optional<int32_t> v = ViewOfSheet(sheet, viewCount);
        // A sheet with no view ends the loop, and what was drawn so far still ends as Printed.
        if (!v) break;
        // With a page list, sheets outside it are skipped with no new page, no drawing and no
        // progress call.
        if (!pages.isEmpty() && !pages.contains(sheet)) continue;
        if (!first && !printer.newPage()) {
            painter.end();
            return PrintOutcome::Failed;
        }
        first = false;
        // The factor is worked out per sheet because PrintingFactor is told whether this view is a
        // cover view.
        const double factor = factorOf(*v);
        view.layout().SetPrintingFactor(factor);
        if (!DrawSheet(painter, renderer, *v, factor, m, caps)) {
            // abort comes before end, so the printer drops the job instead of finishing it.
            printer.abort();
            painter.end();
            return PrintOutcome::Failed;
        }
        // Progress counts sheets from the start of the range, skipped ones included: for sheets 3
        // to 7, the call after sheet 5 gets (3, 5). An empty progress never cancels, and a false
        // return cancels after the current sheet has been drawn.
        if (progress && !progress(sheet - range->first + 1, sheets)) {
            printer.abort();
            painter.end();
            // What a PDF printer wrote so far is no document. Only a regular file (through a
            // link, the file it leads to) is removed: a FIFO or a device printed to is no
            // file of ours.
            if (printer.outputFormat() == QPrinter::PdfFormat &&
                !printer.outputFileName().isEmpty()) {
                const QFileInfo written(printer.outputFileName());
                if (written.isFile()) QFile::remove(written.canonicalFilePath());
            }
            return PrintOutcome::Cancelled;
        }
    }
    if (!painter.end()) return PrintOutcome::Failed;
    return PrintOutcome::Printed;
}

}  // namespace moshu
