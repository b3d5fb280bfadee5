#pragma once
// The runtime's seeded pseudo-random generator: Knuth's subtractive method (a 55-element lagged
// generator with its seed scrambling). Equal seeds give equal sequences on every machine; block
// layouts and the storage scramble depend on that.
#include <array>
#include <cstdint>
#include <span>

namespace engine {

class SystemRandom {
  public:
    // Seeded from the clock.
    SystemRandom();
    explicit SystemRandom(std::int32_t seed);
    virtual ~SystemRandom() = default;

    // A non-negative integer below 2^31 - 1.
    virtual std::int32_t Next();
    // An integer in [0, maxValue); maxValue must not be negative.
    virtual std::int32_t Next(std::int32_t maxValue);
    // An integer in [minValue, maxValue); minValue must not exceed maxValue.
    virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // A double in [0, 1).
    virtual double NextDouble();
    // Each byte is one draw modulo 256.
    virtual void NextBytes(std::span<std::uint8_t> buffer);

    // A seed from the clock, distinct between calls made in the same tick.
    static std::int32_t ClockSeed();

  protected:
    virtual double Sample();

  private:
    std::int32_t InternalSample();
    double SampleForLargeRange();

    std::array<std::int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine
