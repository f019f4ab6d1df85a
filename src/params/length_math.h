// Arithmetic on lengths that may come from a parameter file. Such values can be anything an
// int32 holds (INT32_MIN, INT32_MAX, negative sizes), so every derived length is computed in
// int64 or double and clamped back into the int32 range: no signed overflow, no undefined
// conversion of an out-of-range double.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace moshu::detail {

inline constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

inline int32_t ClampToInt32(int64_t v) {
    if (v < kInt32Min) return static_cast<int32_t>(kInt32Min);
    if (v > kInt32Max) return static_cast<int32_t>(kInt32Max);
    return static_cast<int32_t>(v);
}

// trunc(v) clamped into the int32 range; NaN gives 0.
inline int32_t TruncToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(kInt32Min)) return static_cast<int32_t>(kInt32Min);
    if (v >= static_cast<double>(kInt32Max)) return static_cast<int32_t>(kInt32Max);
    return static_cast<int32_t>(std::trunc(v));
}

// A length multiplied by a zoom factor: trunc(v × x).
inline int32_t ScaleLength(int32_t v, double x) {
    return TruncToInt32(static_cast<double>(v) * x);
}

}  // namespace moshu::detail
