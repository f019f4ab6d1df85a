/*
 * Turns printer capabilities and page-setup margins into device-pixel metrics, and derives the
 * factor at which the largest page fits. Maps sheets to views and clamps print ranges. A guard
 * switches the page layout into printing and restores the earlier view when it goes out of scope.
 */
#include "shell/print_layout.h"

#include <algorithm>
#include <cmath>

#include "params/length_math.h"

namespace moshu {

using detail::TruncToInt32;

std::optional<PrinterMetrics> ComputePrinterMetrics(const PrinterCaps& caps,
                                                    const PrintMargins& margins) {
    // A resolution of 1 or less leaves no printable pixels after the −1 below, and the dpi values
    // divide the sizes into centimetres.
    if (caps.horizontalResolution <= 1 || caps.verticalResolution <= 1 || caps.dpiX <= 0 ||
        caps.dpiY <= 0)
        return std::nullopt;
    PrinterMetrics m;
    m.printableWidth = caps.horizontalResolution - 1;
    m.printableHeight = caps.verticalResolution - 1;
    // Dots per inch over 2.54 gives dots per centimetre: 600 dpi is about 236.2.
    m.kx = caps.dpiX / 2.54;
    m.ky = caps.dpiY / 2.54;
    m.widthCm = m.printableWidth / m.kx;
    m.heightCm = m.printableHeight / m.ky;
    // Margins are in thousandths of a centimetre: a left margin of 1500 at 600 dpi gives 236.22 ×
    // 1.5 = 354 pixels.
    m.left = TruncToInt32(m.kx * margins.left / 1000.0);
    // The right and bottom edges count from the left and top: the printable extent less the
    // margin.
    m.right = TruncToInt32(m.kx * (m.widthCm - margins.right / 1000.0));
    m.top = TruncToInt32(m.ky * margins.top / 1000.0);
    m.bottom = TruncToInt32(m.printableHeight - m.ky * margins.bottom / 1000.0);
    return m;
}

bool PrinterSetup::Update(const PrinterCaps& caps, const PrintMargins& margins) {
    const auto m = ComputePrinterMetrics(caps, margins);
    if (!m) return false;
    metrics_ = *m;
    measured_ = true;
    return true;
}

double PrintingFactor(const PrinterMetrics& m, double maxWidth, double maxHeight, bool coverStyle) {
    // The negated comparisons also turn away NaN sizes.
    if (!(maxWidth > 0) || !(maxHeight > 0) || !std::isfinite(maxWidth) ||
        !std::isfinite(maxHeight))
        return 1.0;
    double width = static_cast<double>(m.right) - m.left;
    double height = static_cast<double>(m.bottom) - m.top;
    // Margins that meet or cross fall back to the whole printable area, as the cover style does.
    if (coverStyle || width <= 0 || height <= 0) {
        width = m.printableWidth;
        height = m.printableHeight;
    }
    if (width <= 0 || height <= 0) return 1.0;
    // The smaller ratio keeps both sides on the sheet: a 4000 × 6000 area and a 500 × 800 page
    // give min(8, 7.5) = 7.5.
    return std::min(width / maxWidth, height / maxHeight);
}

std::optional<int32_t> ViewOfSheet(int32_t sheet, int32_t viewCount) {
    if (sheet < 1 || sheet > viewCount) return std::nullopt;
    return sheet - 1;
}

std::optional<SheetRange> SheetsToPrint(int32_t from, int32_t to, int32_t viewCount) {
    if (viewCount <= 0) return std::nullopt;
    SheetRange r;
    // With 10 views, from 0 and to 99 give sheets 1 to 10.
    r.first = std::clamp(from <= 0 ? 1 : from, 1, viewCount);
    r.last = std::clamp(to <= 0 ? viewCount : to, 1, viewCount);
    // A start beyond the views is refused rather than clamped to the last sheet, as is a start
    // after the end.
    if (from > viewCount || r.first > r.last) return std::nullopt;
    return r;
}

PrintingGuard::PrintingGuard(PageViewLayout& layout, ViewNavigator& views, double factor)
    : layout_(layout), views_(views), savedView_(views.CurrentView()) {
    layout_.BeginPrinting(factor);
}

PrintingGuard::~PrintingGuard() {
    // Printing ends before the view is restored, so the layout already reports the screen's factor
    // again.
    layout_.EndPrinting();
    // Nothing was shown before: going to view -1 would drop the typeset book.
    if (savedView_ >= 0) views_.GoToView(savedView_);
}

}  // namespace moshu
