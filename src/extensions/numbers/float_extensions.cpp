/*
 * Clamps, tests, remaps, rounds and wraps single floats without keeping state. ClampTo and InRange
 * sort their bounds first, whereas the remapping and wrapping functions use them as given, so
 * there the order matters and an empty source or wrapping range leads to a zero divisor.
 */
#include "extensions/numbers/float_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/errors.h"

namespace Extensions::FloatExtensions {

float ClampTo(float f, float min, float max) {
    float lo = std::min(min, max);
    float hi = std::max(min, max);
    if (f < lo) return lo;
    if (f > hi) return hi;
    return f;
}

float ClampToPositive(float f) {
    return f < 0 ? 0.0f : f;
}

float ClampToUnit(float f) {
    return ClampTo(f, 0.0f, 1.0f);
}

bool InRange(float f, float min, float max) {
    return f >= std::min(min, max) && f <= std::max(min, max);
}

bool IsDefinite(float f) {
    return std::isfinite(f);
}

float RemapTo(float f, float sourceMin, float sourceMax, float targetMin, float targetMax) {
    // Remapping 5 from 0..10 to 100..200 computes 5 * 100 / 10 + 100 = 150; a targetMin above
    // targetMax reverses the direction.
    return (f - sourceMin) * (targetMax - targetMin) / (sourceMax - sourceMin) + targetMin;
}

float RemapToUnit(float f, float sourceMin, float sourceMax) {
    return (f - sourceMin) / (sourceMax - sourceMin);
}

float RoundToNearest(float f, float multiple) {
    if (multiple >= 1) return std::round(f / multiple) * multiple;
    if (multiple <= 0) {
        throw engine::ArgumentOutOfRangeException("The multiple must be greater than 0.",
                                                  "multiple");
    }
    // The steps start at the floor of f, not at zero: 1.4 with multiple 0.3 visits 1, 1.3 and 1.6
    // and returns about 1.3.
    float value = std::floor(f);
    float previous = value;
    while (value < f) {
        float next = value + multiple;
        // The step is below the float's resolution here: every step value between the last one
        // and f lies nearer to f than to anything else a float can hold.
        if (next == value) return f;
        previous = value;
        value = next;
    }
    return (value - f) <= (f - previous) ? value : previous;
}

float ToPrecision(float f, int digits) {
    // Zero has to leave here because its logarithm below would be minus infinity.
    if (f == 0) return 0;
    if (!std::isfinite(f)) return f;
    // For 1234.5678 and 2 digits the logarithm is about 3.09, its ceiling 4 and the scale 10^-2;
    // the scaled 12.345678 rounds to 12, and dividing by the scale gives 1200.
    double scale =
        std::pow(10.0, digits - std::ceil(std::log10(std::fabs(static_cast<double>(f)))));
    double scaled = static_cast<double>(f) * scale;
    // Beyond 2^63 a double holds no fraction: rounding cannot change the value.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) return f;
    // The limit tested above also keeps this cast within the 64-bit range, outside which it would
    // be undefined.
    auto rounded = static_cast<std::int64_t>(std::nearbyint(scaled));  // halves to even
    return static_cast<float>(static_cast<double>(rounded) / scale);
}

int IntegerSign(float f) {
    return f > 0 ? 1 : (f < 0 ? -1 : 0);
}

float Sign(float f) {
    return static_cast<float>(IntegerSign(f));
}

bool ToBool(float f) {
    // Not a test for nonzero: 0.4, negative values and not-a-number give false.
    return f >= 0.5f;
}

float WrapTo(float f, float min, float max) {
    float r = max - min;
    // fmod keeps the sign of its first operand, so an f below min leaves a negative remainder;
    // adding r lifts it, and the outer fmod removes the surplus r otherwise. In 0..360, -30 goes
    // to 330, and 370 goes through 10 and 370 back to 10.
    return std::fmod(r + std::fmod(f - min, r), r) + min;
}

float WrapToUnit(float f) {
    return std::fmod(std::fmod(f, 1.0f) + 1.0f, 1.0f);
}

float ApplyPercentage(float f, float percentage) {
    return percentage * 0.01f * f;
}

}  // namespace Extensions::FloatExtensions
