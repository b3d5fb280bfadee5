#include "engine/runtime/shared_random.h"

#include "engine/runtime/system_random.h"

namespace engine {
namespace {

// xorshift128: small, fast and good enough for game choices.
struct State {
    std::uint32_t s[4];
    explicit State(std::uint32_t seed) { Seed(seed); }
    void Seed(std::uint32_t seed) {
        // Spread the seed with a multiplier so that nearby seeds start far apart.
        s[0] = seed;
        for (int i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
        if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
    }
    std::uint32_t Next() {
        std::uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
        return s[3];
    }
};

State& Shared() {
    static State state(static_cast<std::uint32_t>(SystemRandom::ClockSeed()));
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Shared().Seed(seed);
}

std::uint32_t Random::NextBits() {
    return Shared().Next();
}

float Random::Value() {
    // 23 bits over 2^23 - 1 so that both 0 and 1 are reachable.
    return static_cast<float>(NextBits() & 0x7fffffu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (min == max) return min;
    if (min < max) {
        std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<std::int32_t>(min + static_cast<std::int64_t>(NextBits() % span));
    }
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<std::int32_t>(min - static_cast<std::int64_t>(NextBits() % span));
}

}  // namespace engine
