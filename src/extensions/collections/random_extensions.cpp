/*
 * Maps raw generator bytes onto a 64-bit range by rejection sampling, with the two shorter forms
 * only supplying bounds to the three-argument draw.
 */
#include "extensions/collections/random_extensions.h"

#include <array>
#include <limits>

#include "engine/errors.h"

namespace Extensions::RandomExtensions {

std::int64_t NextLong(engine::SystemRandom& random, std::int64_t min, std::int64_t max) {
    if (max < min) throw engine::ArgumentOutOfRangeException("max must be >= min!", "max");
    if (max == min) return min;
    // Unsigned arithmetic: the range and the final offset wrap exactly as two's complement.
    auto range = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    constexpr std::uint64_t kM = std::numeric_limits<std::uint64_t>::max();
    // The last accepted value, chosen so that range divides the number of accepted values evenly.
    // For range 10, kM % 10 is 5, so the top 6 values are rejected; the outer % range makes a
    // power of two reject none.
    std::uint64_t limit = kM - ((kM % range) + 1) % range;
    std::uint64_t x = 0;
    std::array<std::uint8_t, 8> bytes{};
    do {
        random.NextBytes(bytes);
        x = 0;
        for (int i = 7; i >= 0; --i) x = (x << 8) | bytes[static_cast<std::size_t>(i)];
    } while (x > limit);
    return static_cast<std::int64_t>((x % range) + static_cast<std::uint64_t>(min));
}

std::int64_t NextLong(engine::SystemRandom& random, std::int64_t max) {
    return NextLong(random, 0, max);
}

std::int64_t NextLong(engine::SystemRandom& random) {
    return NextLong(random, std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max());
}

}  // namespace Extensions::RandomExtensions
