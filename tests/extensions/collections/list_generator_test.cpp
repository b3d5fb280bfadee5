/*
 * Checks the generators for integer ranges, float ranges and repeated values. Both ranges start at
 * start, add step and stop before end. A start that is not below end gives an empty list, while a
 * step that could never reach end is refused with an error naming "step".
 */
#include "extensions/collections/list_generator.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace G = Extensions::ListGenerator;

TEST(ListGenerator, IntegerRangeIsEndExclusive) {
    // The step matters only when start is below end, so 5 to 5 with step 0 and 5 to 1 with step -1
    // are empty, not errors. From -3 with step 2 the values are -3 and -1, and the next one, 1, is
    // past the end.
    struct Case {
        int start, end, step;
        std::vector<int> expected;
    } cases[] = {
        {1, 5, 1, {1, 2, 3, 4}}, {0, 10, 3, {0, 3, 6, 9}}, {1, 1, 1, {}},
        {3, 1, 1, {}},           {1, 2, 1, {1}},           {-3, 0, 2, {-3, -1}},
        {5, 5, 0, {}},           {5, 1, -1, {}},           {0, 3, 100, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(G::IntegerRange(c.start, c.end, c.step), c.expected)
            << c.start << ", " << c.end << ", " << c.step;
    }
    // The level generator's call: the numbers 1 to rowCount - 1.
    EXPECT_EQ(G::IntegerRange(1, 6, 1), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ListGenerator, IntegerRangeRefusesAStepThatNeverEnds) {
    // The range 0 to 3 is not empty, so each of these steps would loop without reaching the end.
    for (int step : {0, -1, std::numeric_limits<int>::min()}) {
        try {
            G::IntegerRange(0, 3, step);
            FAIL() << "step " << step;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "step");
        }
    }
}

TEST(ListGenerator, IntegerRangeStopsBeforeOverflowingInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The value after 1 << 30 would be 2^31, one more than an int holds, so the range has to end
    // before computing it in int.
    EXPECT_EQ(G::IntegerRange(0, kMax, 1 << 30), (std::vector<int>{0, 1 << 30}));
    EXPECT_EQ(G::IntegerRange(kMax - 2, kMax, 1), (std::vector<int>{kMax - 2, kMax - 1}));
    constexpr int kMin = std::numeric_limits<int>::min();
    // The smallest int plus kMax is -1, still below 0. Adding kMax again gives 2147483646, which
    // is past the end.
    EXPECT_EQ(G::IntegerRange(kMin, 0, kMax), (std::vector<int>{kMin, -1}));
}

TEST(ListGenerator, FloatRangeAccumulatesTheStep) {
    EXPECT_EQ(G::FloatRange(0.0f, 2.0f, 0.5f), (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));
    EXPECT_TRUE(G::FloatRange(1.0f, 1.0f, 0.1f).empty());
    EXPECT_TRUE(G::FloatRange(2.0f, 1.0f, 0.1f).empty());
    // 0.01 added a hundred times stays just below 1 in floats: a 101st value comes out.
    auto hundredths = G::FloatRange(0.0f, 1.0f, 0.01f);
    ASSERT_EQ(hundredths.size(), 101u);
    // Repeats the hundred additions in float so that the last value can be compared exactly;
    // computing 100 * 0.01f could round differently.
    float sum = 0.0f;
    for (int i = 0; i < 100; ++i) sum += 0.01f;
    EXPECT_EQ(hundredths.back(), sum);
    EXPECT_LT(hundredths.back(), 1.0f);
}

TEST(ListGenerator, FloatRangeRefusesAStepThatNeverEnds) {
    // Besides zero and negative steps, a step can be lost to rounding: floats near 1e8 are 8
    // apart, so adding 1 changes nothing. Negative infinity plus 1 likewise stays negative
    // infinity.
    struct Case {
        float start, end, step;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, -0.5f},
        {1e8f, 2e8f, 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        try {
            G::FloatRange(c.start, c.end, c.step);
            FAIL() << c.start << " " << c.end << " " << c.step;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "step");
        }
    }
}

TEST(ListGenerator, Repeat) {
    EXPECT_EQ(G::Repeat<std::string>("a", 3), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_TRUE(G::Repeat<int>(7, 0).empty());
    // A count of 0 gives an empty list, but a negative count is an error, reported under the
    // parameter name "capacity".
    try {
        G::Repeat<int>(7, -1);
        FAIL();
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "capacity");
    }
}
