#pragma once
// A pair of float bounds: no operations, and no order enforced between them.

namespace Extensions {

struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}
    constexpr bool operator==(const FloatRange&) const = default;
};

}  // namespace Extensions
