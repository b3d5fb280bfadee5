/*
 * Checks helpers that draw booleans, signs, points, integer splits, bell-shaped and triangular
 * floats, primes, elements and enum values from the engine's one shared generator. Where the
 * formula is known, a test records the values a seed gives, rewinds the generator and compares
 * result by result, so the number and order of draws matter. Elsewhere it fixes a seed and
 * compares counts or moments with the theory, within a tolerance. Since the generator is global
 * state, the tests seed it before they draw.
 */
#include "extensions/collections/random_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/enum_registry.h"
#include "engine/runtime/shared_random.h"

namespace R = Extensions::RandomUtil;

namespace {

// The engine's uniform floats that a seed gives, to compare draws against.
std::vector<float> ValuesFor(std::uint32_t seed, int count) {
    engine::Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(engine::Random::Value());
    // Seeding again rewinds the shared generator, so the code under test next draws the very
    // values returned here.
    engine::Random::InitState(seed);
    return values;
}

// The values have gaps, so a picker that returned an index instead of a declared value would show
// up.
enum class Suit { Clubs = 1, Hearts = 5, Spades = 9 };
// Registration runs during static initialization, before any test body, because NextEnum finds the
// values through the registry. NotRegistered stays out so that its failure can be tested.
inline const bool suitRegistered = engine::EnumRegistry::Register<Suit>(
    "Tests.Suit", {{"Clubs", 1, "", {}}, {"Hearts", 5, "", {}}, {"Spades", 9, "", {}}});
enum class NotRegistered { A };

}  // namespace

TEST(RandomUtil, ThresholdChoicesDrawFromTheEngineGenerator) {
    auto values = ValuesFor(42, 300);
    // The comparison is strict, so a draw of exactly 0.5 gives false. Each call must use one
    // value, or all later comparisons shift.
    for (float v : values) ASSERT_EQ(R::NextBoolean(), v > 0.5f);
    values = ValuesFor(43, 300);
    for (float v : values) ASSERT_EQ(R::NextSign(), v > 0.5f ? 1 : -1);
    values = ValuesFor(44, 300);
    for (float v : values) ASSERT_EQ(R::Chance(0.3f), v < 0.3f);
    values = ValuesFor(45, 300);
    for (float v : values) {
        auto p = R::OnUnitCircumference();
        // One draw is a fraction of a full turn, here converted from degrees to radians. A draw of
        // 0.25 is 90 degrees and gives the point (1, 0), since x takes the sine.
        float a = 360.0f * v * 0.017453292f;
        ASSERT_NEAR(p.x, std::sin(a), 1e-4f) << "x from the sine";
        ASSERT_NEAR(p.y, std::cos(a), 1e-4f) << "y from the cosine";
        ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(RandomUtil, NextIntegersWithSum) {
    engine::Random::InitState(7);
    for (int trial = 0; trial < 2000; ++trial) {
        auto values = R::NextIntegersWithSum(10, 3);
        ASSERT_EQ(values.size(), 3u);
        int sum = 0;
        for (int v : values) {
            // Each raw share lies between 0.5 and 1. The smallest part is 10 * 0.5 / 2.5 = 2 and
            // the largest 10 * 1 / 2 = 5. The parts are rounded one by one, which can shift the
            // sum by up to 1.5, hence 9 to 11.
            ASSERT_GE(v, 2);
            ASSERT_LE(v, 5);
            sum += v;
        }
        ASSERT_GE(sum, 9);
        ASSERT_LE(sum, 11);
    }
    // Weights repeat over the integers: 1, 3, 1, 3.
    const float weights[] = {1.0f, 3.0f};
    double low = 0, high = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        auto values = R::NextIntegersWithSum(1000, 4, weights);
        low += values[0] + values[2];
        high += values[1] + values[3];
    }
    EXPECT_NEAR(high / low, 3.0, 0.1);
    // The formula on the engine's draws, rounded half to even.
    auto u = ValuesFor(8, 3);
    auto values = R::NextIntegersWithSum(100, 3);
    float raw[3], total = 0;
    // Mapping the draw to 0.5 and above keeps any share from vanishing. If all three draws were 0,
    // the total would be 1.5 and each part 33.33, rounded to 33, so the parts would add up to 99.
    for (int i = 0; i < 3; ++i) total += raw[i] = (u[static_cast<size_t>(i)] * 0.5f + 0.5f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(values[static_cast<size_t>(i)],
                  static_cast<int>(std::nearbyint(100.0f / total * raw[i])));
    }
    EXPECT_TRUE(R::NextIntegersWithSum(10, 0).empty());
    EXPECT_TRUE(R::NextIntegersWithSum(10, 0, std::span<const float>{}).empty());
    // Empty weights matter only once a weight is looked up: a count of 0 reads none, a count of 2
    // fails on the first.
    EXPECT_THROW(R::NextIntegersWithSum(10, 2, std::span<const float>{}),
                 engine::IndexOutOfRangeException);
    EXPECT_THROW(R::NextIntegersWithSum(10, -1), engine::ArgumentOutOfRangeException);
}

TEST(RandomUtil, GaussianHasItsMeanAndDeviation) {
    engine::Random::InitState(2718);
    const int n = 50000;
    double sum = 0, squares = 0;
    for (int i = 0; i < n; ++i) {
        float x = R::NextGaussian(10.0f, 2.0f);
        ASSERT_TRUE(std::isfinite(x));
        sum += x;
        squares += x * x;
    }
    double mean = sum / n;
    EXPECT_NEAR(mean, 10.0, 0.05);
    // The deviation comes from the mean of the squares minus the square of the mean.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2.0, 0.05);

    // Either order of the bounds must give the midpoint 0 as mean and 8 / 4 = 2 as deviation.
    for (auto [min, max] : {std::pair{-4.0f, 4.0f}, std::pair{4.0f, -4.0f}}) {
        sum = squares = 0;
        for (int i = 0; i < n; ++i) {
            float x = R::NextGaussianRanged(min, max);
            sum += x;
            squares += x * x;
        }
        mean = sum / n;
        EXPECT_NEAR(mean, 0.0, 0.05);
        EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2.0, 0.05) << "a quarter of the width";
    }
}

TEST(RandomUtil, GaussianFollowsBoxMullerOnTheEngineDraws) {
    auto u = ValuesFor(99, 2);
    // The first draw sets the radius and the second the angle, with the sine taken; swapping the
    // draws or using the cosine would give another number.
    float z = std::sqrt(-2.0f * std::log(u[0])) * std::sin(u[1] * 6.2831855f);
    EXPECT_FLOAT_EQ(R::NextGaussian(1.0f, 3.0f), z * 3.0f + 1.0f);
}

TEST(RandomUtil, TriangularStaysInRangeAroundItsMode) {
    engine::Random::InitState(31);
    const int n = 50000;
    double sum = 0;
    int belowMode = 0;
    for (int i = 0; i < n; ++i) {
        float x = R::NextTriangular(0.0f, 10.0f, 2.0f);
        ASSERT_GE(x, 0.0f);
        ASSERT_LE(x, 10.0f);
        sum += x;
        belowMode += x < 2.0f;
    }
    EXPECT_NEAR(sum / n, 4.0, 0.05) << "(min + max + mode) / 3";
    EXPECT_NEAR(belowMode / static_cast<double>(n), 0.2, 0.01) << "(mode - min) / (max - min)";
}

TEST(RandomUtil, IsPrime) {
    // The squares 9, 25, 49 and 121 catch a divisor loop that stops just short of the root.
    for (int i : {1, 0, -7, 4, 9, 25, 35, 49, 121, 7917, std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(R::IsPrime(i)) << i;
    }
    // 2147483647 is both prime and the largest int, so a loop testing i * i in 32 bits would
    // overflow once i passes 46340.
    for (int i : {2, 3, 5, 7, 11, 13, 97, 7919, 2147483647}) EXPECT_TRUE(R::IsPrime(i)) << i;
    int count = 0;
    for (int i = 0; i < 1000; ++i) count += R::IsPrime(i);
    EXPECT_EQ(count, 168);
}

TEST(RandomUtil, NextPrimeChoosesUniformlyAmongTheCandidates) {
    engine::Random::InitState(5);
    struct Case {
        int min, max;
        std::set<int> candidates;
    } cases[] = {
        {0, 10, {2, 3, 5, 7}}, {14, 20, {17, 19}},     {0, 2, {2}}, {0, 0, {2}}, {1, 3, {2}},
        {-10, 6, {2, 3, 5}},   {3, 12, {3, 5, 7, 11}}, {2, 3, {2}},
    };
    for (const auto& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 4000; ++i) {
            // The upper bound is exclusive: 2 to 3 offers only 2. Cases with min 0 go through the
            // one-argument form, which still answers 2 when no prime lies below max.
            ++seen[c.min == 0 ? R::NextPrime(c.max) : R::NextPrime(c.min, c.max)];
        }
        ASSERT_EQ(seen.size(), c.candidates.size()) << c.min << ".." << c.max;
        for (auto [p, count] : seen) {
            EXPECT_TRUE(c.candidates.count(p)) << p;
            EXPECT_NEAR(count, 4000.0 / static_cast<double>(c.candidates.size()), 200) << p;
        }
    }
    EXPECT_EQ(R::NextPrime(-5), 2);
    // No prime lies in any of these ranges, 23 being excluded from the first, so the pick is made
    // from an empty list.
    for (auto [min, max] : {std::pair{20, 23}, std::pair{24, 24}, std::pair{8, 3}}) {
        try {
            R::NextPrime(min, max);
            FAIL() << min << ".." << max;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index") << "the candidate list's index error";
        }
    }
}

TEST(RandomUtil, NextInRangeAndNextEnum) {
    engine::Random::InitState(12);
    const std::vector<char> letters{'a', 'b', 'c'};
    std::map<char, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[R::NextInRange(letters)];
    ASSERT_EQ(seen.size(), 3u);
    for (auto [letter, count] : seen) EXPECT_NEAR(count, 1000, 100) << letter;
    EXPECT_THROW(R::NextInRange(std::vector<int>{}), engine::IndexOutOfRangeException);

    std::map<Suit, int> suits;
    for (int i = 0; i < 3000; ++i) ++suits[R::NextEnum<Suit>()];
    ASSERT_EQ(suits.size(), 3u);
    for (auto [suit, count] : suits) {
        EXPECT_TRUE(suit == Suit::Clubs || suit == Suit::Hearts || suit == Suit::Spades);
        EXPECT_NEAR(count, 1000, 100);
    }
    EXPECT_THROW(R::NextEnum<NotRegistered>(), engine::InvalidOperationException);
}
