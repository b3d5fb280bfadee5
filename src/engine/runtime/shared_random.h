#pragma once
// The engine's shared random generator (one per process, separate from SystemRandom). Seeded
// from the clock unless a test or --seed fixes it.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(std::uint32_t seed);
    // A uniform float in [0, 1]; both ends can come up.
    static float Value();
    // A uniform float in [min, max] (also when max < min).
    static float Range(float min, float max);
    // A uniform integer in [min, max); min when the range is empty. With max < min the roles swap:
    // a value in (max, min].
    static std::int32_t Range(std::int32_t min, std::int32_t max);

  private:
    static std::uint32_t NextBits();
};

}  // namespace engine
