/*
 * Fills a table of 55 integers from a seed, then produces numbers by subtracting one slot from
 * another and storing the result back. All draws advance this one table through InternalSample, so
 * the number and order of calls decide what comes next. Next() and NextBytes use the raw integer,
 * while NextDouble and the bounded overloads scale it through the virtual Sample, except for
 * ranges wider than kMBig.
 */
#include "engine/runtime/system_random.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "engine/errors.h"

namespace engine {
namespace {

constexpr std::int32_t kMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMSeed = 161803398;

// The algorithm relies on 32-bit wrap-around; do it on unsigned values so it is defined.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SystemRandom::SystemRandom() : SystemRandom(ClockSeed()) {}

SystemRandom::SystemRandom(std::int32_t seed) {
    // The smallest int has no positive counterpart, so std::abs cannot take it. Seeds 5 and -5
    // give the same sequence.
    std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? kMBig : std::abs(seed);
    std::int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each slot from 1 to 54
        // once. Slot 0 stays unused.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = static_cast<std::int32_t>(static_cast<std::uint32_t>(mk) + kMBig);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) {
                seedArray_[i] =
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(seedArray_[i]) + kMBig);
            }
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

std::int32_t SystemRandom::ClockSeed() {
    static std::atomic<std::uint32_t> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter differs between calls, so two calls that read the same tick still mix
    // differently. The final mask keeps the seed non-negative.
    std::uint32_t mixed = static_cast<std::uint32_t>(ticks) ^
                          static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32) ^
                          (counter.fetch_add(1) * 2654435761u);
    return static_cast<std::int32_t>(mixed & 0x7fffffffu);
}

std::int32_t SystemRandom::InternalSample() {
    int locINext = inext_;
    int locINextp = inextp_;
    if (++locINext >= 56) locINext = 1;
    if (++locINextp >= 56) locINextp = 1;
    std::int32_t retVal = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
    // The result must stay below kMBig, or Sample could return 1.0.
    if (retVal == kMBig) retVal--;
    if (retVal < 0) retVal = static_cast<std::int32_t>(static_cast<std::uint32_t>(retVal) + kMBig);
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

double SystemRandom::Sample() {
    return InternalSample() * (1.0 / kMBig);
}

double SystemRandom::SampleForLargeRange() {
    std::int32_t result = InternalSample();
    // A second draw supplies the sign, so one call uses up two numbers. The shift and division
    // below then map the signed value into [0, 1).
    bool negative = InternalSample() % 2 == 0;
    double d = negative ? -static_cast<double>(result) : static_cast<double>(result);
    d += (kMBig - 1.0);
    d /= 2.0 * static_cast<std::uint32_t>(kMBig) - 1.0;
    return d;
}

std::int32_t SystemRandom::Next() {
    return InternalSample();
}

std::int32_t SystemRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0)
        throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.", "maxValue");
    return static_cast<std::int32_t>(Sample() * maxValue);
}

std::int32_t SystemRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw ArgumentOutOfRangeException("'minValue' cannot be greater than maxValue.",
                                          "minValue");
    }
    // The difference of two ints can need 33 bits: the full int range spans 4294967295. Equal
    // bounds give a range of 0 and return minValue, still using a draw.
    std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= kMBig) {
        return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    return static_cast<std::int32_t>(
        static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SystemRandom::NextDouble() {
    return Sample();
}

void SystemRandom::NextBytes(std::span<std::uint8_t> buffer) {
    for (auto& b : buffer) b = static_cast<std::uint8_t>(InternalSample() % 256);
}

}  // namespace engine
