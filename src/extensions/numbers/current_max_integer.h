#pragma once
// A counter with its bounds, as inspectors show it: no operations.

namespace Extensions {

struct CurrentMaxInteger {
    int current = 0;
    int min = 0;
    int max = 0;

    constexpr CurrentMaxInteger() = default;
    // min is 0.
    constexpr CurrentMaxInteger(int current_, int max_) : current(current_), max(max_) {}
    constexpr bool operator==(const CurrentMaxInteger&) const = default;
};

}  // namespace Extensions
