/*
 * Pins down how NextLong turns raw random bytes into a 64-bit integer from min up to but not
 * including max. A generator that replays scripted bytes makes the arithmetic exact and counts the
 * draws, while seeded engine generators show range and distribution over many calls. The one-bound
 * form starts at 0, and the form without bounds covers negative values too.
 */
#include "extensions/collections/random_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/system_random.h"

using Extensions::RandomExtensions::NextLong;

namespace {

// Hands out fixed bytes, so that the byte order and the rejection of the top sliver show.
class ScriptedRandom : public engine::SystemRandom {
  public:
    explicit ScriptedRandom(std::vector<std::vector<std::uint8_t>> draws)
        : draws_(draws.begin(), draws.end()) {}
    // Each call uses up one scripted draw, so a test must script at least as many draws as it
    // causes, each at least as long as the buffer.
    void NextBytes(std::span<std::uint8_t> buffer) override {
        auto draw = draws_.front();
        draws_.pop_front();
        for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = draw[i];
        ++calls;
    }
    int calls = 0;

  private:
    std::deque<std::vector<std::uint8_t>> draws_;
};

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

}  // namespace

TEST(RandomExtensions, NextLongRefusesAnInvertedRange) {
    engine::SystemRandom random(1);
    try {
        NextLong(random, 6, 5);
        FAIL();
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "max must be >= min!");
        EXPECT_EQ(e.ParamName(), "max");
    }
    // With a single bound the range starts at 0, so -1 is an inverted range as well.
    EXPECT_THROW(NextLong(random, -1), engine::ArgumentOutOfRangeException);
    ScriptedRandom none({});
    EXPECT_EQ(NextLong(none, 5, 5), 5);
    EXPECT_EQ(NextLong(none, kMax, kMax), kMax);
    EXPECT_EQ(none.calls, 0) << "an empty range draws nothing";
}

TEST(RandomExtensions, NextLongReadsLittleEndianAndRejectsTheTopSliver) {
    // Range 3: 2^64 - 1 is a multiple of 3, so only the largest value lies above the limit.
    ScriptedRandom random(
        {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, {0x05, 0x01, 0, 0, 0, 0, 0, 0}});
    // The first draw is 2^64 - 1 and is rejected. The second reads as 0x0105 = 261, and 261 % 3 =
    // 0 gives 10, so it is the call count that shows the rejection.
    EXPECT_EQ(NextLong(random, 10, 13), 10 + (0x0105 % 3));
    EXPECT_EQ(random.calls, 2);
    // The full range: every draw is accepted, the offset wraps from the smallest value.
    ScriptedRandom full(
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, {0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}});
    // The 0x80 in the last byte makes the draw 2^63, which added to kMin gives 0. The next draw,
    // 2^64 - 2, lands on kMax - 1, the largest result allowed.
    EXPECT_EQ(NextLong(full), 0);
    EXPECT_EQ(NextLong(full), kMax - 1);
}

TEST(RandomExtensions, NextLongStaysInItsRangeUniformly) {
    engine::SystemRandom random(2024);
    std::map<std::int64_t, int> seen;
    for (int i = 0; i < 20000; ++i) ++seen[NextLong(random, 5, 7)];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[5], 10000, 400);
    EXPECT_NEAR(seen[6], 10000, 400);

    std::vector<int> buckets(10);
    for (int i = 0; i < 50000; ++i) {
        std::int64_t x = NextLong(random, 10);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 10);
        ++buckets[static_cast<std::size_t>(x)];
    }
    for (int b : buckets) EXPECT_NEAR(b, 5000, 300);

    int negative = 0;
    for (int i = 0; i < 2000; ++i) {
        std::int64_t x = NextLong(random);
        ASSERT_LT(x, kMax);
        negative += x < 0;
        std::int64_t wide = NextLong(random, kMin, -1);
        ASSERT_LT(wide, 0);
        // The width here is 2^63 + 4, more than a signed 64-bit integer holds, so it has to be
        // computed unsigned.
        std::int64_t big = NextLong(random, -5, kMax);
        ASSERT_GE(big, -5);
    }
    EXPECT_NEAR(negative, 1000, 150);
}
