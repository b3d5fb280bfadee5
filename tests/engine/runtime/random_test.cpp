#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/shared_random.h"
#include "engine/runtime/string_hash.h"
#include "engine/runtime/system_random.h"

TEST(SystemRandom, SameSeedSameSequenceDifferentSeedDifferent) {
    for (std::int32_t seed : {0, 1, 42, -42, 161803398, std::numeric_limits<std::int32_t>::max(),
                              std::numeric_limits<std::int32_t>::min()}) {
        engine::SystemRandom a(seed), b(seed),
            c(seed == std::numeric_limits<std::int32_t>::min() ? 0 : seed ^ 1);
        std::vector<std::int32_t> va, vb, vc;
        for (int i = 0; i < 200; ++i) {
            va.push_back(a.Next());
            vb.push_back(b.Next());
            vc.push_back(c.Next());
        }
        EXPECT_EQ(va, vb) << seed;
        EXPECT_NE(va, vc) << seed;
        for (auto v : va) EXPECT_GE(v, 0);
    }
    // The classic first draw of this generator for seed 0.
    EXPECT_EQ(engine::SystemRandom(0).Next(), 1559595546);
    // abs(seed) is what counts, as in the platform's generator.
    engine::SystemRandom p(7), n(-7);
    EXPECT_EQ(p.Next(), n.Next());
}

TEST(SystemRandom, RangesAndBytes) {
    engine::SystemRandom r(12345);
    for (int i = 0; i < 10000; ++i) {
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int n = r.Next(10);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 10);
        int m = r.Next(-5, 5);
        ASSERT_GE(m, -5);
        ASSERT_LT(m, 5);
        int big = r.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(big, std::numeric_limits<int>::max());
    }
    EXPECT_EQ(r.Next(3, 3), 3);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_THROW(r.Next(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(r.Next(5, 4), engine::ArgumentOutOfRangeException);

    engine::SystemRandom a(99), b(99);
    std::array<std::uint8_t, 300> bytes{};
    a.NextBytes(bytes);
    for (auto byte : bytes) EXPECT_EQ(byte, static_cast<std::uint8_t>(b.Next() % 256));
}

TEST(SharedRandom, SeededDeterminismAndBounds) {
    engine::Random::InitState(5);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::Random::Value());
    engine::Random::InitState(5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::Random::Value(), first[i]);
    for (int i = 0; i < 10000; ++i) {
        float v = engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        int k = engine::Random::Range(3, 7);
        ASSERT_GE(k, 3);
        ASSERT_LT(k, 7);
        float f = engine::Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

TEST(StringHash, DeterministicAndSpreads) {
    EXPECT_EQ(engine::StringHash(std::string_view("Level 1")),
              engine::StringHash(std::u16string_view(u"Level 1")));
    EXPECT_NE(engine::StringHash(std::string_view("Level 1")),
              engine::StringHash(std::string_view("Level 2")));
    EXPECT_NE(engine::StringHash(std::string_view("ab")),
              engine::StringHash(std::string_view("ba")));
    // Fixed value: layouts depend on it never changing between builds.
    EXPECT_EQ(engine::StringHash(std::string_view("")),
              static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
}
