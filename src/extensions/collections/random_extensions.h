#pragma once
// Draws on a generator the caller owns.
#include <cstdint>

#include "engine/runtime/system_random.h"

namespace Extensions::RandomExtensions {

// A 64-bit integer in [min, max) without modulo bias: eight bytes at a time from random, read
// little-endian, drawn again while above the largest multiple of the range. max < min fails with
// an argument-out-of-range error for "max"; max == min gives min.
std::int64_t NextLong(engine::SystemRandom& random, std::int64_t min, std::int64_t max);
// NextLong in [0, max).
std::int64_t NextLong(engine::SystemRandom& random, std::int64_t max);
// NextLong from the smallest 64-bit integer up to (never reaching) the largest.
std::int64_t NextLong(engine::SystemRandom& random);

}  // namespace Extensions::RandomExtensions
