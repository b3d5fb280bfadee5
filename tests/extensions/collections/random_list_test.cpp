/*
 * Checks a weighted list that picks items in proportion to their weights, using a generator it
 * owns. Add and Remove keep the total weight in step with the items, and NextItem scales one
 * random number by that total and walks the items until the running sum passes it. The seed
 * therefore fixes the whole sequence of picks, which lets a twin generator predict them.
 */
#include "extensions/collections/random_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/system_random.h"

using Extensions::RandomList;

TEST(RandomList, AddIgnoresWeightsThatAreNotPositive) {
    RandomList<std::string> list(1);
    // NaN compares false with everything, so a guard written as weight <= 0 would let it in and
    // turn the total into NaN.
    for (float weight : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        list.Add("x", weight);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TotalWeight(), 0.0f);
    EXPECT_EQ(list.NextItem(), "") << "the default value when empty";
    RandomList<int*> pointers;
    EXPECT_EQ(pointers.NextItem(), nullptr);
}

TEST(RandomList, KeepsItemsAndTheirRunningWeight) {
    RandomList<std::string> list(2);
    list.Add("a", 1.0f);
    list.Add("b", 2.5f);
    list.Add("a", 0.5f);  // the same item may come twice
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FLOAT_EQ(list.TotalWeight(), 4.0f);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(list.Contains("b"));
    EXPECT_FALSE(list.Contains("c"));
    // The total tells which "a" went: 4 - 1 = 3, where removing the later one would leave 3.5.
    EXPECT_TRUE(list.Remove("a"));  // the first "a", weight 1
    EXPECT_FLOAT_EQ(list.TotalWeight(), 3.0f);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(list.Remove("c"));
    EXPECT_FLOAT_EQ(list.TotalWeight(), 3.0f);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TotalWeight(), 0.0f);
    EXPECT_EQ(list.begin(), list.end());
}

TEST(RandomList, NextItemWalksTheRunningSumOnItsOwnGenerator) {
    RandomList<char> list(77);
    list.Add('a', 1.0f);
    list.Add('b', 3.0f);
    // The twin stays in step only while Add draws nothing and each NextItem draws exactly one
    // double. A draw of 0.2 gives the target 0.8 and picks 'a'; 0.25 gives exactly 1.0 and picks
    // 'b'.
    engine::SystemRandom twin(77);
    for (int i = 0; i < 500; ++i) {
        float target = static_cast<float>(twin.NextDouble()) * 4.0f;
        ASSERT_EQ(list.NextItem(), target < 1.0f ? 'a' : 'b');
    }
}

TEST(RandomList, WeightsOneAndThreeGiveTheSecondThreeTimesInFour) {
    RandomList<int> list(12345);
    list.Add(1, 1.0f);
    list.Add(2, 3.0f);
    const int n = 40000;
    int second = 0;
    for (int i = 0; i < n; ++i) second += list.NextItem() == 2;
    EXPECT_NEAR(second / static_cast<double>(n), 0.75, 0.015);
    // Two lists with the same seed draw the same items; the clock-seeded one draws too.
    RandomList<int> a(5), b(5), clock;
    for (auto* l : {&a, &b, &clock}) {
        l->Add(1, 1.0f);
        l->Add(2, 1.0f);
        l->Add(3, 1.0f);
    }
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.NextItem(), b.NextItem());
        int c = clock.NextItem();
        ASSERT_TRUE(c >= 1 && c <= 3);
    }
}
