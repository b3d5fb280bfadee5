#pragma once
// Lists made from nothing: repeated items and arithmetic ranges (end exclusive).
#include <type_traits>
#include <vector>

#include "engine/errors.h"

namespace Extensions::ListGenerator {

// start, start + step, ... while below end. A call with start >= end gives an empty list; a step
// of 0 or less while start < end would never end and fails with an argument-out-of-range error
// for "step". The range stops before a value that would overflow int.
std::vector<int> IntegerRange(int start, int end, int step);

// As IntegerRange in 32-bit floats; the step is added each time, so rounding errors accumulate.
// A step that is 0 or less, or so small that adding it no longer changes the value, fails with
// an argument-out-of-range error for "step" instead of never ending.
std::vector<float> FloatRange(float start, float end, float step);

// New list holding item count times; a negative count fails with the list's capacity error.
template <typename T>
std::vector<T> Repeat(const std::type_identity_t<T>& item, int count) {
    if (count < 0) {
        throw engine::ArgumentOutOfRangeException("Non-negative number required.", "capacity");
    }
    return std::vector<T>(static_cast<std::size_t>(count), item);
}

}  // namespace Extensions::ListGenerator
