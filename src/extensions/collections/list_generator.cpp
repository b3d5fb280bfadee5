/*
 * Builds ascending ranges; an empty range returns before the step is checked, so a bad step then
 * raises no error.
 */
#include "extensions/collections/list_generator.h"

#include <cstdint>

namespace Extensions::ListGenerator {
namespace {

[[noreturn]] void ThrowBadStep(const char* message) {
    throw engine::ArgumentOutOfRangeException(message, "step");
}

}  // namespace

std::vector<int> IntegerRange(int start, int end, int step) {
    std::vector<int> list;
    if (start >= end) return list;
    if (step <= 0) ThrowBadStep("step must be > 0!");
    // 64-bit arithmetic: the value after the last one may lie beyond int.
    std::int64_t span = static_cast<std::int64_t>(end) - start;
    // Rounds the count up: 0 to 10 by 3 gives (10 + 2) / 3 = 4 items: 0, 3, 6, 9.
    list.reserve(static_cast<std::size_t>((span + step - 1) / step));
    for (std::int64_t v = start; v < end; v += step) list.push_back(static_cast<int>(v));
    return list;
}

std::vector<float> FloatRange(float start, float end, float step) {
    std::vector<float> list;
    // Written as a negation so that a NaN bound also gives an empty list.
    if (!(start < end)) return list;
    if (step <= 0) ThrowBadStep("step must be > 0!");
    for (float v = start; v < end;) {
        list.push_back(v);
        float next = v + step;
        // For example, 16777216 + 1 rounds back to 16777216 in a float.
        if (next == v) ThrowBadStep("step is too small to advance the range!");
        v = next;
    }
    return list;
}

}  // namespace Extensions::ListGenerator
