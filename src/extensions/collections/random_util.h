#pragma once
// Random choices drawn from the engine's shared generator (engine::Random), whose uniform floats
// lie in [0, 1] with both ends possible.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/errors.h"
#include "engine/math/vector.h"
#include "engine/runtime/enum_registry.h"
#include "engine/runtime/shared_random.h"
#include "extensions/collections/index_errors.h"

namespace Extensions::RandomUtil {

// True when a uniform float is greater than 0.5.
bool NextBoolean();
// 1 when a uniform float is greater than 0.5, else -1.
int NextSign();
// (sin a, cos a) for a uniform angle a between 0 and 360 degrees.
engine::Vector2 OnUnitCircumference();
// True when a uniform float is less than probability.
bool Chance(float probability);

// integerCount integers near sum * weight share: raw[i] = (u * 0.5 + 0.5) * weights[i mod weight
// count], result[i] = sum / total of raw * raw[i], rounded half to even. They need not add up to
// sum exactly. An empty weight array fails with the array's index error (when a weight is needed);
// a negative integerCount with an argument-out-of-range error.
std::vector<int> NextIntegersWithSum(int sum, int integerCount, std::span<const float> weights);
// The same with the single weight 1.
std::vector<int> NextIntegersWithSum(int sum, int integerCount);

// Box-Muller with the sine branch: z * sigma + mu. A first draw of 0, which would give an
// infinite value, is drawn again.
float NextGaussian(float mu, float sigma);
// NextGaussian around the middle of [min, max] with sigma a quarter of its width; not clamped.
float NextGaussianRanged(float min, float max);
// A triangular value in [min, max] peaking at mode, by the inverse distribution function.
float NextTriangular(float min, float max, float mode);

// Trial division by 6k - 1 and 6k + 1.
bool IsPrime(int i);
// A uniform choice among 2 and the odd primes below max (2 even when max <= 2).
int NextPrime(int max);
// A uniform choice among 2 (if min <= 2) and the odd primes from (min / 2) * 2 + 1 below max; no
// candidate fails with the list's index error.
int NextPrime(int min, int max);

// The element at a uniform index; an empty array fails with the array's index error.
template <typename T>
T NextInRange(std::span<const T> valueList) {
    int index = engine::Random::Range(0, static_cast<std::int32_t>(valueList.size()));
    return Detail::ArrayAt(valueList, index);
}
template <typename T>
T NextInRange(const std::vector<T>& valueList) {
    return NextInRange(std::span<const T>(valueList));
}

// A uniform choice among the registered members of an enumeration (engine::EnumRegistry);
// fails with an invalid-operation error when the type has no registered member.
template <typename E>
E NextEnum() {
    const engine::EnumInfo* info = engine::EnumRegistry::Find<E>();
    if (!info || info->members.empty()) {
        throw engine::InvalidOperationException(
            "The enumeration type has no registered members to choose from.");
    }
    int index = engine::Random::Range(0, static_cast<std::int32_t>(info->members.size()));
    return static_cast<E>(info->members[static_cast<std::size_t>(index)].value);
}

}  // namespace Extensions::RandomUtil
