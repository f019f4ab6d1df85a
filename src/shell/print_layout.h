// The arithmetic of printing: the printer's metrics from its resolution and the page-setup
// margins, the factor at which the largest page fits a sheet, which view each sheet shows,
// and a guard that gives the screen its zoom and view back whatever way printing ends.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/navigation.h"
#include "shell/page_view_layout.h"
#include "shell/program_state.h"

namespace moshu {

// What the printer canvas reports.
struct PrinterCaps {
    int32_t horizontalResolution = 0;  // printable width in device pixels
    int32_t verticalResolution = 0;    // printable height in device pixels
    int32_t dpiX = 0;                  // logical pixels per inch
    int32_t dpiY = 0;
};

struct PrinterMetrics {
    int32_t printableWidth = 0;   // PWd: horizontal resolution − 1
    int32_t printableHeight = 0;  // PHd
    double kx = 0;                // pixels per centimetre
    double ky = 0;
    double widthCm = 0;
    double heightCm = 0;
    int32_t left = 0;  // L, R, T, B: the margins' edges in device pixels
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    bool operator==(const PrinterMetrics&) const = default;
};

// Nothing when the printer reports no usable resolution.
std::optional<PrinterMetrics> ComputePrinterMetrics(const PrinterCaps& caps,
                                                    const PrintMargins& margins);

// The metrics in force: recomputed whenever a printer canvas is made; a printer that cannot
// be measured keeps the previous values.
class PrinterSetup {
  public:
    // False when the caps were unusable and the previous metrics stay.
    bool Update(const PrinterCaps& caps, const PrintMargins& margins);
    const PrinterMetrics& metrics() const { return metrics_; }
    bool measured() const { return measured_; }

  private:
    PrinterMetrics metrics_;
    bool measured_ = false;
};

// The factor at which the largest page (maxWidth × maxHeight at zoom 1) fits: the whole
// printable area for the cover style ("FengMian"), else the area between the margins. When
// the margins leave no room the whole printable area is used; 1.0 when nothing is known.
double PrintingFactor(const PrinterMetrics& metrics, double maxWidth, double maxHeight,
                      bool coverStyle);

// Sheets are numbered from 1; sheet n shows view n − 1. Nothing for a sheet beyond the views.
std::optional<int32_t> ViewOfSheet(int32_t sheet, int32_t viewCount);

// The sheets to print: the range asked for (1-based, inclusive; 0 or less: from the first or
// to the last) clamped to the views. Nothing when there is nothing to print.
struct SheetRange {
    int32_t first = 1;
    int32_t last = 0;
    bool operator==(const SheetRange&) const = default;
};
std::optional<SheetRange> SheetsToPrint(int32_t from, int32_t to, int32_t viewCount);

// Printing in progress: saves the view, puts the page view into printing at `factor`, and on
// destruction (also on an exception or an early return) ends printing and goes back to the
// saved view at the zoom in force before.
class PrintingGuard {
  public:
    PrintingGuard(PageViewLayout& layout, ViewNavigator& views, double factor);
    ~PrintingGuard();
    PrintingGuard(const PrintingGuard&) = delete;
    PrintingGuard& operator=(const PrintingGuard&) = delete;

    int32_t savedView() const { return savedView_; }

  private:
    PageViewLayout& layout_;
    ViewNavigator& views_;
    int32_t savedView_;
};

}  // namespace moshu
