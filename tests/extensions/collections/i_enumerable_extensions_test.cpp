/*
 * Copies sets, lists, maps and lazy views into vectors and checks that the source's iteration
 * order survives and the result is independent of the source.
 */
#include "extensions/collections/i_enumerable_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace E = Extensions::IEnumerableExtensions;

TEST(IEnumerableExtensions, ToListAndToArrayKeepEnumerationOrder) {
    EXPECT_EQ(E::ToList(std::set<int>{3, 1, 2}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(E::ToArray(std::list<std::string>{"b", "a"}), (std::vector<std::string>{"b", "a"}));
    // The upper bound of iota is exclusive, so the view yields 1 to 4, computed as ToList walks
    // it.
    auto squares = std::views::iota(1, 5) | std::views::transform([](int x) { return x * x; });
    EXPECT_EQ(E::ToList(squares), (std::vector<int>{1, 4, 9, 16}));
    EXPECT_TRUE(E::ToArray(std::vector<int>{}).empty());
    std::map<int, char> map{{2, 'b'}, {1, 'a'}};
    auto pairs = E::ToList(map);
    ASSERT_EQ(pairs.size(), 2u);
    // The map iterates by key, so key 1 comes first although it was written second.
    EXPECT_EQ(pairs[0].second, 'a');
    // A new list: changing it leaves the source alone.
    std::vector<int> source{1, 2};
    auto copy = E::ToList(source);
    copy[0] = 9;
    EXPECT_EQ(source[0], 1);
}
