#pragma once
// Rounding to integers, halves to even, shared by the number operations (internal).
#include <cmath>
#include <cstdint>
#include <limits>

namespace Extensions::Detail {

// The nearest integer of type I to value, halves to even; values outside I saturate at its
// limits and not-a-number gives 0, where a plain conversion would be undefined.
template <typename I>
I RoundHalfEvenTo(double value) {
    if (std::isnan(value)) return 0;
    // 2^(digits) is exactly representable, so these comparisons are exact.
    constexpr double upper = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
    constexpr double lower = static_cast<double>(std::numeric_limits<I>::min());
    double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
    if (r >= upper) return std::numeric_limits<I>::max();
    if (r < lower) return std::numeric_limits<I>::min();
    return static_cast<I>(r);
}

}  // namespace Extensions::Detail
