/*
 * Turns uniform draws from the engine's shared generator into coin flips, directions, integer
 * splits, bell and triangular curves and random primes. The random functions advance that one
 * shared state, so the number and order of draws affect what later callers get. The prime pickers
 * collect their candidates first and then draw one index.
 */
#include "extensions/collections/random_util.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Extensions::RandomUtil {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kTwoPi = 6.2831855f;

// Nearest integer with exact halves to the even neighbour. A value beyond int (or not a number)
// gives int's smallest value, as the platform's unchecked conversion does.
int RoundHalfToEven(float value) {
    double floor = std::floor(static_cast<double>(value));
    double diff = static_cast<double>(value) - floor;
    double rounded;
    if (diff == 0.5) {
        // The floor's parity picks the even side: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
        // becomes 4, -2.5 has floor -3 and becomes -2.
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    } else {
        rounded = diff < 0.5 ? floor : floor + 1.0;
    }
    // The negated test also catches not-a-number, and it must precede the cast, which is undefined
    // outside int's range.
    if (!(rounded >= std::numeric_limits<int>::min() &&
          rounded <= std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace

bool NextBoolean() {
    return engine::Random::Value() > 0.5f;
}

int NextSign() {
    return engine::Random::Value() > 0.5f ? 1 : -1;
}

engine::Vector2 OnUnitCircumference() {
    float angle = engine::Random::Range(0.0f, 360.0f) * kDegreesToRadians;
    return {std::sin(angle), std::cos(angle)};
}

bool Chance(float probability) {
    return engine::Random::Value() < probability;
}

std::vector<int> NextIntegersWithSum(int sum, int integerCount, std::span<const float> weights) {
    if (integerCount < 0) {
        throw engine::ArgumentOutOfRangeException("Non-negative number required.", "integerCount");
    }
    auto count = static_cast<std::size_t>(integerCount);
    std::vector<float> raw(count);
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (weights.empty()) Detail::ThrowArrayIndexError();
        float u = engine::Random::Value();
        // The factor lies in [0.5, 1], so an item gets at least half its weight. With sum 10, two
        // weights of 1 and draws 0 and 1, raw is 0.5 and 1, scale is 6.67 and the results are 3
        // and 7.
        raw[i] = (u * 0.5f + 0.5f) * weights[i % weights.size()];
        total += raw[i];
    }
    std::vector<int> result(count);
    float scale = static_cast<float>(sum) / total;
    for (std::size_t i = 0; i < count; ++i) result[i] = RoundHalfToEven(scale * raw[i]);
    return result;
}

std::vector<int> NextIntegersWithSum(int sum, int integerCount) {
    const float one[] = {1.0f};
    return NextIntegersWithSum(sum, integerCount, one);
}

float NextGaussian(float mu, float sigma) {
    float u1 = engine::Random::Value();
    while (u1 <= 0.0f) u1 = engine::Random::Value();
    float u2 = engine::Random::Value();
    float z = std::sqrt(-2.0f * std::log(u1)) * std::sin(u2 * kTwoPi);
    return z * sigma + mu;
}

float NextGaussianRanged(float min, float max) {
    return NextGaussian((min + max) * 0.5f, std::fabs(max - min) * 0.25f);
}

float NextTriangular(float min, float max, float mode) {
    float u = engine::Random::Value();
    // The share of the area left of mode picks the side. With min 0, max 10 and mode 5 the split
    // is 0.5, so u = 0.125 gives sqrt(5 * 10 * 0.125) = 2.5.
    if (u < (mode - min) / (max - min)) return min + std::sqrt((mode - min) * (max - min) * u);
    return max - std::sqrt((max - mode) * (max - min) * (1.0f - u));
}

bool IsPrime(int i) {
    if (i < 2) return false;
    if (i < 4) return true;
    if (i % 2 == 0 || i % 3 == 0) return false;
    auto limit = static_cast<int>(std::sqrt(static_cast<double>(i)));
    // Primes above 3 sit next to a multiple of 6, so d and d + 2 cover the possible divisors; 49
    // has limit 7 and falls to 5 + 2.
    for (int d = 5; d <= limit; d += 6) {
        if (i % d == 0 || i % (d + 2) == 0) return false;
    }
    return true;
}

namespace {

int PickCandidate(const std::vector<int>& candidates) {
    int index = engine::Random::Range(0, static_cast<std::int32_t>(candidates.size()));
    return Detail::ListAt(candidates, index);
}

// The odd primes from first (odd) while below max; 64-bit so that stepping past int's end stops.
void AddOddPrimes(std::vector<int>& candidates, std::int64_t first, int max) {
    for (std::int64_t i = first; i < max; i += 2) {
        if (IsPrime(static_cast<int>(i))) candidates.push_back(static_cast<int>(i));
    }
}

}  // namespace

int NextPrime(int max) {
    std::vector<int> candidates{2};
    AddOddPrimes(candidates, 3, max);
    return PickCandidate(candidates);
}

int NextPrime(int min, int max) {
    std::vector<int> candidates;
    if (min <= 2) candidates.push_back(2);
    // Moves an even min up to the next odd number and keeps a positive odd one: 8 gives 9, 7 gives
    // 7. Starts below 3 do no harm because IsPrime rejects them.
    AddOddPrimes(candidates, static_cast<std::int64_t>(min / 2) * 2 + 1, max);
    return PickCandidate(candidates);
}

}  // namespace Extensions::RandomUtil
