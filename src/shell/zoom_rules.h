// The zoom entries of the page view: seven fixed factors and three fitted to the window, and
// which entry zooming in or out chooses.
#pragma once

#include <array>
#include <cstdint>

#include "shell/program_state.h"

namespace moshu {

inline constexpr int32_t kFitWidthIndex = 7;
inline constexpr int32_t kFitHeightIndex = 8;
inline constexpr int32_t kFitPageIndex = 9;

// Fitted factors are kept within these bounds: a hostile page size of almost nothing would
// otherwise ask for images of unbounded size, and a window of no size for a zero zoom.
inline constexpr double kMinFitZoom = 0.01;
inline constexpr double kMaxFitZoom = 16.0;

struct FitFactors {
    double width = 1.0;
    double height = 1.0;
    double page = 1.0;
};

// The factors at which the largest page (maxWidth × maxHeight pixels at zoom 1) fits a
// client area of clientWidth × clientHeight: a thread-bound book keeps 10 pixels more in
// width, every book 10 more in height; fit page is the smaller of the two.
FitFactors ComputeFitFactors(int32_t clientWidth, int32_t clientHeight, double maxWidth,
                             double maxHeight, bool threadBound);

using ZoomTable = std::array<double, kZoomEntryCount>;
ZoomTable MakeZoomTable(const FitFactors& fit);

bool IsFitIndex(int32_t index);

// The entry zooming in chooses from `index`: of the other entries, the one closest above the
// current factor (less than 100 above it; the lowest index on a tie). `index` when there is
// none.
int32_t ZoomInIndex(int32_t index, const ZoomTable& table);
// The same below the current factor.
int32_t ZoomOutIndex(int32_t index, const ZoomTable& table);

}  // namespace moshu
