#pragma once
// A pair of int bounds: no operations, and no order enforced between them.

namespace Extensions {

struct IntegerRange {
    int min = 0;
    int max = 0;

    constexpr IntegerRange() = default;
    constexpr IntegerRange(int min_, int max_) : min(min_), max(max_) {}
    constexpr bool operator==(const IntegerRange&) const = default;
};

}  // namespace Extensions
