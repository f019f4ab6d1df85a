// Printing the open book through Qt's print support: one view per sheet, each sheet drawn by
// the page drawing at the printer's resolution, at the factor that fits the largest page
// between the page-setup margins; the screen gets its view and zoom back afterwards.
#pragma once

#include <QDialog>
#include <QPageRanges>
#include <cstdint>
#include <optional>

#include "shell/book_render.h"
#include "shell/print_layout.h"
#include "shell/program_state.h"
#include "shell/settings_file.h"

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QWidget;

namespace moshu {

class PageViewWidget;

// What page setup keeps between runs: the margins (hundredths of a millimetre, applied by
// the sheet's placement, not by the printer) and the orientation (1 portrait, 2 landscape).
struct PrintSetup {
    PrintMargins margins;
    int16_t orientation = kPrintLandscape;

    bool operator==(const PrintSetup&) const = default;
};
// Margins read back from the settings are kept within 0 … kMaxPrintMargin (half a metre).
inline constexpr int32_t kMaxPrintMargin = 50000;
PrintSetup PrintSetupFromSettings(const AppSettings& settings);
void StorePrintSetup(const PrintSetup& setup, AppSettings& settings);

// Sheets are drawn as images of at most this many dots per inch: a printer announcing more
// gains nothing visible and would need images of hundreds of megabytes.
inline constexpr int kMaxPrintDpi = 600;

// Readies a printer for the sheets: the orientation, no margins of its own (the sheet places
// the page between the page-setup margins) and a resolution of at most kMaxPrintDpi.
void PreparePrinter(QPrinter& printer, const PrintSetup& setup);

// The system page-setup dialog opened with `setup`; when confirmed, `setup` takes the
// margins and the orientation chosen. False when cancelled. Qt's dialog serves system
// printers only: for a machine without one (printing to a file) PageSetupForm asks instead.
bool RunPageSetup(QPrinter& printer, PrintSetup& setup, QWidget* parent);

// Page setup without a system printer: the orientation and the four margins in millimetres.
class PageSetupForm : public QDialog {
    Q_OBJECT

  public:
    explicit PageSetupForm(const PrintSetup& setup, QWidget* parent = nullptr);
    PrintSetup setup() const;

    QComboBox* orientationBox() const { return orientation_; }
    // Left, top, right, bottom.
    QDoubleSpinBox* marginBox(int side) const { return margins_[side]; }

  private:
    QComboBox* orientation_ = nullptr;
    QDoubleSpinBox* margins_[4] = {};
};

enum class PrintOutcome { Printed, Nothing, Cancelled, Failed };

// Prints the sheets of `range` (every view when absent; only those `pages` holds, when it
// holds any: "1-3,7" in the print dialog) of the page view's book on the printer, which
// PreparePrinter readied, telling `progress` after each sheet (false cancels;
// a CancellableProgress shows a dialog). A cancelled print to a PDF file leaves no half file.
// The page view shows the view and zoom it had.
PrintOutcome PrintSheets(QPrinter& printer, PageViewWidget& view, const PrintSetup& setup,
                         std::optional<SheetRange> range, const ViewProgress& progress = {},
                         const QPageRanges& pages = {});

}  // namespace moshu
