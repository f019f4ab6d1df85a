/*
 * Builds the page view's ten zoom factors (seven fixed, three fitted to the client area from the
 * largest page) and picks the entry that zooming in or out moves to. ComputeFitFactors feeds
 * MakeZoomTable. ZoomInIndex and ZoomOutIndex then search that table by value rather than by
 * position, so a fitted factor can fall between the fixed ones.
 */
#include "shell/zoom_rules.h"

#include <algorithm>
#include <cmath>

namespace moshu {

namespace {

// `extent` is the page's, `margin` what the window keeps beside it. Nothing known of the page
// gives 1.0.
double Fit(int32_t client, double extent, double margin) {
    // The negated test also catches NaN, so a page with no usable extent gets the neutral factor
    // instead of a division by it.
    if (!(extent > 0) || !std::isfinite(extent)) return 1.0;
    // A negative client size counts as 0, which the clamp raises to kMinFitZoom; e.g. client 800,
    // extent 390, margin 10 gives 2.0.
    const double f = std::max(client, 0) / (extent + margin);
    return std::clamp(f, kMinFitZoom, kMaxFitZoom);
}

// The entry with the smallest positive difference in `sign`'s direction.
int32_t NearestEntry(int32_t index, const ZoomTable& table, int sign) {
    index = ClampZoomIndex(index);
    const double s = table[index];
    int32_t best = index;
    double bestDiff = 0;
    for (int32_t i = 0; i < kZoomEntryCount; ++i) {
        if (i == index) continue;
        const double d = sign * (table[i] - s);
        // Only entries strictly in the wanted direction and less than 100 away qualify; equal
        // factors are skipped, so a fitted factor equal to a fixed one is never chosen.
        if (d <= 0 || d >= 100) continue;
        if (best == index || d < bestDiff) {
            best = i;
            bestDiff = d;
        }
    }
    return best;
}

}  // namespace

FitFactors ComputeFitFactors(int32_t clientWidth, int32_t clientHeight, double maxWidth,
                             double maxHeight, bool threadBound) {
    FitFactors fit;
    fit.width = Fit(clientWidth, maxWidth, threadBound ? 10 : 0);
    fit.height = Fit(clientHeight, maxHeight, 10);
    fit.page = std::min(fit.width, fit.height);
    return fit;
}

ZoomTable MakeZoomTable(const FitFactors& fit) {
    return {0.25, 0.5, 0.75, 1.0, 2.0, 3.0, 4.0, fit.width, fit.height, fit.page};
}

bool IsFitIndex(int32_t index) {
    return index >= kFitWidthIndex && index <= kFitPageIndex;
}

int32_t ZoomInIndex(int32_t index, const ZoomTable& table) {
    return NearestEntry(index, table, +1);
}

int32_t ZoomOutIndex(int32_t index, const ZoomTable& table) {
    return NearestEntry(index, table, -1);
}

}  // namespace moshu
