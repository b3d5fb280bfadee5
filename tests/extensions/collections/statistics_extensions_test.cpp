/*
 * Checks mean, deviation, sum, extremes and mode over several container types. Arithmetic on ints
 * wraps in 32 bits, and empty input gives NaN for the mean and deviation but 0 for the sum. For
 * the extremes and the mode, what happens on empty input depends on the element type: plain values
 * throw, while pointers yield null.
 */
#include "extensions/collections/statistics_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace S = Extensions::StatisticsExtensions;

TEST(StatisticsExtensions, MeanAndStandardDeviation) {
    EXPECT_FLOAT_EQ(S::Mean(std::vector<int>{1, 2}), 1.5f);
    EXPECT_FLOAT_EQ(S::Mean(std::list<float>{0.5f, 1.0f, 3.0f}), 1.5f);
    // The mean is 5 and the squared distances add up to 32. Dividing by all 8 values gives 4,
    // whose root is 2; dividing by 7 would give about 2.14.
    EXPECT_FLOAT_EQ(S::StandardDeviation(std::vector<int>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0f);
    EXPECT_FLOAT_EQ(S::StandardDeviation(std::vector<float>{2, 4, 4, 4, 5, 5, 7, 9}), 2.0f);
    EXPECT_FLOAT_EQ(S::StandardDeviation(std::set<int>{7}), 0.0f);
    EXPECT_TRUE(std::isnan(S::Mean(std::vector<int>{})));
    EXPECT_TRUE(std::isnan(S::Mean(std::vector<float>{})));
    EXPECT_TRUE(std::isnan(S::StandardDeviation(std::vector<int>{})));
    // The int sum wraps in 32 bits before the division.
    constexpr int kMax = std::numeric_limits<int>::max();
    // kMax + 1 wraps to -2147483648, and half of that is the expected mean.
    EXPECT_FLOAT_EQ(S::Mean(std::vector<int>{kMax, 1}), -1073741824.0f);
}

TEST(StatisticsExtensions, SumInTheElementType) {
    EXPECT_EQ(S::Sum(std::vector<int>{1, 2, 3}), 6);
    EXPECT_EQ(S::Sum(std::vector<std::int64_t>{1LL << 40, 1}), (1LL << 40) + 1);
    EXPECT_FLOAT_EQ(S::Sum(std::vector<float>{0.5f, 0.25f}), 0.75f);
    EXPECT_DOUBLE_EQ(S::Sum(std::list<double>{0.1, 0.2}), 0.1 + 0.2);
    EXPECT_EQ(S::Sum(std::vector<int>{}), 0);
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(S::Sum(std::vector<int>{kMax, 1}), std::numeric_limits<int>::min()) << "wraps";
    static_assert(std::is_same_v<decltype(S::Sum(std::vector<float>{})), float>);
    const std::vector<int> values{4, 5};
    EXPECT_EQ(S::Sum(&values), 9);
    try {
        S::Sum(static_cast<const std::vector<int>*>(nullptr));
        FAIL();
    } catch (const engine::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "valueList");
    }
}

TEST(StatisticsExtensions, MaximumMinimumAndModeOfValues) {
    const std::vector<int> values{3, 9, 1, 9, 1, 1, 4};
    EXPECT_EQ(S::Maximum(values), 9);
    EXPECT_EQ(S::Minimum(values), 1);
    EXPECT_EQ(S::Mode(values), 1);
    EXPECT_EQ(S::Mode(std::vector<std::string>{"b", "a", "a", "b", "c"}), "b") << "first on a tie";
    EXPECT_EQ(S::Maximum(std::vector<std::string>{"pear", "apple"}), "pear");
    // The unary plus turns each lambda into a plain function pointer, so that all three share one
    // type and the list can be deduced.
    for (auto call :
         {+[] { S::Maximum(std::vector<int>{}); }, +[] { S::Minimum(std::vector<int>{}); },
          +[] { S::Mode(std::vector<int>{}); }}) {
        EXPECT_THROW(call(), engine::InvalidOperationException);
    }
}

TEST(StatisticsExtensions, MissingItemsAreSkippedAndPointersCompareByValue) {
    auto low = std::make_shared<int>(1), high = std::make_shared<int>(8),
         other = std::make_shared<int>(8);
    const std::vector<std::shared_ptr<int>> items{nullptr, low, high, nullptr, other, nullptr};
    // Comparing shared pointers compares addresses, so this tells high from other although both
    // hold 8.
    EXPECT_EQ(S::Maximum(items), high) << "first of the equals";
    EXPECT_EQ(S::Minimum(items), low);
    // There are three nulls but only two 8s, so counting the nulls would make null the mode.
    EXPECT_EQ(S::Mode(items), high) << "8 twice; the missing items do not count";
    const std::vector<std::shared_ptr<int>> none{nullptr, nullptr};
    EXPECT_EQ(S::Maximum(none), nullptr);
    EXPECT_EQ(S::Mode(none), nullptr);
    // An element type that can be null has a value for "nothing", so empty input returns it
    // instead of throwing.
    EXPECT_EQ(S::Minimum(std::vector<int*>{}), nullptr);
    const std::vector<std::optional<int>> optionals{std::nullopt, 4, -2};
    // An empty optional orders below every value, so it would win here if it were not skipped.
    EXPECT_EQ(S::Minimum(optionals), -2);
    EXPECT_EQ(S::Maximum(optionals), 4);
}
