/*
 * Exercises the float helpers: clamping, remapping, rounding, signs and wrapping. Most tests run a
 * table of inputs through one helper and print the failing input. Exact comparison is used where
 * the result must be one particular float, and a tolerance where arithmetic may leave a rounding
 * error. NaN, the infinities and negative zero get their own cases, because ordinary comparisons
 * treat them differently.
 */
#include "extensions/numbers/float_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/errors.h"

namespace F = Extensions::FloatExtensions;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FloatExtensions, ClampAndRangeIgnoreTheOrderOfTheBounds) {
    struct {
        // The bounds a and b may come in either order: negative infinity with bounds 1 and -1
        // still gives the lower one, -1.
        float f, a, b, expected;
    } cases[] = {
        {5, 10, 0, 5}, {-3, 10, 0, 0}, {12, 10, 0, 10}, {0.5f, 0, 1, 0.5f}, {-kInf, 1, -1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(F::ClampTo(c.f, c.a, c.b), c.expected) << c.f;
    // NaN equals nothing, itself included, so this result can only be checked with isnan.
    EXPECT_TRUE(std::isnan(F::ClampTo(kNaN, 0, 1)));
    EXPECT_TRUE(F::InRange(5, 10, 0));
    EXPECT_TRUE(F::InRange(0, 10, 0));
    EXPECT_FALSE(F::InRange(10.001f, 10, 0));
    EXPECT_FALSE(F::InRange(kNaN, 0, 1));
    EXPECT_EQ(F::ClampToPositive(-2), 0);
    EXPECT_EQ(F::ClampToPositive(2), 2);
    EXPECT_EQ(F::ClampToUnit(1.5f), 1);
    EXPECT_EQ(F::ClampToUnit(-0.5f), 0);
    EXPECT_TRUE(F::IsDefinite(1e38f));
    EXPECT_FALSE(F::IsDefinite(kInf));
    EXPECT_FALSE(F::IsDefinite(kNaN));
}

TEST(FloatExtensions, RemapIsNotClamped) {
    EXPECT_FLOAT_EQ(F::RemapTo(5, 0, 10, 100, 200), 150);
    // 20 lies two source widths above 0, so the result lies two target widths above 100: 100 + 2 *
    // 100 = 300.
    EXPECT_FLOAT_EQ(F::RemapTo(20, 0, 10, 100, 200), 300);
    // A reversed source range works because both differences change sign: (5 - 10) / (0 - 10) =
    // 0.5.
    EXPECT_FLOAT_EQ(F::RemapTo(5, 10, 0, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(F::RemapToUnit(-5, 0, 10), -0.5f);
    EXPECT_TRUE(std::isnan(F::RemapToUnit(1, 1, 1)));  // equal bounds: 0 / 0
    EXPECT_EQ(F::RemapToUnit(2, 1, 1), kInf);
}

TEST(FloatExtensions, RoundToNearestMultiple) {
    struct {
        // Ties move away from zero: with a multiple of 5, 7.5 goes to 10 and -7.5 to -10.
        float f, multiple, expected;
    } cases[] = {
        {7.3f, 5, 5},
        {7.5f, 5, 10},
        {-7.5f, 5, -10},
        {2.5f, 1, 3},
        {0.3f, 0.25f, 0.25f},
        {0.4f, 0.25f, 0.5f},
        {0.375f, 0.25f, 0.5f},  // a tie takes the upper
        {-0.3f, 0.25f, -0.25f},
        {3, 0.25f, 3},
        {3.9f, 0.5f, 4},
        {0.95f, 0.5f, 1},
        // Steps of 0.1 no longer move a float near 5 million: the value itself is the answer.
        {4194304.5f, 0.1f, 4194304.5f},
    };
    for (const auto& c : cases) {
        // Floats just above 4194304 are 0.5 apart, so for that row this tolerance amounts to exact
        // equality.
        EXPECT_NEAR(F::RoundToNearest(c.f, c.multiple), c.expected, 1e-6f)
            << c.f << " to " << c.multiple;
    }
    // A multiple must be above zero; zero and negative ones are refused, and the exception has to
    // name the parameter.
    for (float bad : {0.0f, -0.5f, -3.0f}) {
        try {
            F::RoundToNearest(1, bad);
            ADD_FAILURE() << bad;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "multiple");
        }
    }
}

TEST(FloatExtensions, ToPrecisionKeepsSignificantDigits) {
    struct {
        float f;
        // Counts significant digits, not decimal places. With two digits 1250 is 12.5 hundreds and
        // goes to the even 12, giving 1200. Rounding may also carry into a new digit, as 999.9
        // does at three digits.
        int digits;
        float expected;
    } cases[] = {
        {1234.5678f, 2, 1200},
        {0.012345f, 3, 0.0123f},
        {-1234.5678f, 3, -1230},
        {0, 3, 0},
        {1250, 2, 1200},
        {1350, 2, 1400},  // halves to even
        {999.9f, 3, 1000},
        {1234.5678f, 0, 0},
        {5, 1, 5},
        {1234.5678f, 30, 1234.5678f},  // more digits than a 64-bit integer: unchanged
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(F::ToPrecision(c.f, c.digits), c.expected) << c.f << " " << c.digits;
    }
    // Values without digits to round come back as they are.
    EXPECT_EQ(F::ToPrecision(kInf, 2), kInf);
    EXPECT_TRUE(std::isnan(F::ToPrecision(kNaN, 2)));
}

TEST(FloatExtensions, SignsAndTruth) {
    struct {
        float f;
        // Negative zero and NaN both count as having no sign, since neither is above or below
        // zero.
        int sign;
    } cases[] = {{3, 1}, {-0.5f, -1}, {0, 0}, {-0.0f, 0}, {kNaN, 0}, {-kInf, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(F::IntegerSign(c.f), c.sign) << c.f;
        EXPECT_EQ(F::Sign(c.f), static_cast<float>(c.sign)) << c.f;
    }
    EXPECT_TRUE(F::ToBool(0.5f));
    // The switch to true happens by 0.5, so a small nonzero value is still false.
    EXPECT_FALSE(F::ToBool(0.49f));
    EXPECT_FALSE(F::ToBool(kNaN));
}

TEST(FloatExtensions, WrapKeepsValuesInTheHalfOpenRange) {
    struct {
        // The maximum itself is outside the range: 15 in [10, 15) becomes 10. Values several
        // widths away fold in one call, as 7.5 - 3 * 2 = 1.5 for [0, 2).
        float f, min, max, expected;
    } cases[] = {
        {12, 10, 15, 12},    {15, 10, 15, 10},   {9, 10, 15, 14},
        {-0.5f, 0, 2, 1.5f}, {7.5f, 0, 2, 1.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(F::WrapTo(c.f, c.min, c.max), c.expected) << c.f;
    EXPECT_FLOAT_EQ(F::WrapToUnit(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(F::WrapToUnit(1.25f), 0.25f);
    EXPECT_EQ(F::WrapToUnit(1), 0);
    EXPECT_EQ(F::WrapToUnit(-1e-9f), 0);  // 1 - 1e-9 rounds to 1, which wraps to 0
    EXPECT_FLOAT_EQ(F::ApplyPercentage(8, 25), 2);
}

}  // namespace
