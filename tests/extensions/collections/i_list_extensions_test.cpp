/*
 * Exercises the list helpers on value, pointer, optional, untyped and move-only items: editing at
 * the ends and by index, predicate queries and removals, and random operations. The random helpers
 * share one generator that SetSeed resets, so the tests either replay the expected draws on a twin
 * generator or fix the seed and check a distribution. Because that state outlives a test, a test
 * that depends on particular draws seeds it first. Out-of-range access is expected to raise an
 * error naming "index", while several pull and query helpers return a default value on an empty
 * list.
 */
#include "extensions/collections/i_list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/system_random.h"

namespace L = Extensions::IListExtensions;
using Strings = std::vector<std::string>;

namespace {

// The shared generator seeded, with a twin for computing what its next draws are.
struct Seeded {
    // Resets the shared generator and starts the twin from the same seed. The two stay in step
    // only while each draw made by the helpers is matched by one twin draw with the same bound, in
    // the same order.
    explicit Seeded(int seed) : twin(seed) { L::SetSeed(seed); }
    engine::SystemRandom twin;
};

// Fails when the call returns normally, and lets exceptions of other types escape to the test
// framework. It has to return void because FAIL() expands to a plain return.
template <typename F>
void ExpectListIndexError(F&& call) {
    try {
        call();
        FAIL() << "no index error";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "index");
    }
}

}  // namespace

// --- Items that can be missing and items that cannot ---

template <typename T>
struct ItemKind;
// Static storage keeps the int* items valid for the whole run. The values are distinct and
// nonzero, so a made int never equals another one or the default value 0.
static int storage[3] = {10, 20, 30};
// There is no Missing() here, since an int has no missing state. Callers have to guard its use
// with if constexpr on canBeMissing, or the int case does not compile.
template <>
struct ItemKind<int> {
    static int Make(int i) { return storage[i]; }
    static constexpr bool canBeMissing = false;
};
template <>
struct ItemKind<int*> {
    static int* Make(int i) { return &storage[i]; }
    static int* Missing() { return nullptr; }
    static constexpr bool canBeMissing = true;
};
template <>
struct ItemKind<std::shared_ptr<int>> {
    // Allocates anew on each call, so Make(1) == Make(1) is false for shared pointers. The tests
    // therefore compare with an item already stored, not with a second Make.
    static std::shared_ptr<int> Make(int i) { return std::make_shared<int>(storage[i]); }
    static std::shared_ptr<int> Missing() { return nullptr; }
    static constexpr bool canBeMissing = true;
};
template <>
struct ItemKind<std::optional<int>> {
    static std::optional<int> Make(int i) { return storage[i]; }
    static std::optional<int> Missing() { return std::nullopt; }
    static constexpr bool canBeMissing = true;
};

template <typename T>
class IListExtensionsItems : public ::testing::Test {};
using ItemTypes = ::testing::Types<int, int*, std::shared_ptr<int>, std::optional<int>>;
TYPED_TEST_SUITE(IListExtensionsItems, ItemTypes);

// The default is TypeParam{}: 0 for int, and null or an empty optional for the others. It is
// returned both for an empty list and for a predicate that matches nothing.
TYPED_TEST(IListExtensionsItems, EmptyListGivesTheDefaultValue) {
    using K = ItemKind<TypeParam>;
    std::vector<TypeParam> empty;
    EXPECT_EQ(L::PullFirst(empty), TypeParam{});
    EXPECT_EQ(L::PullLast(empty), TypeParam{});
    EXPECT_EQ(L::MiddleItem(empty), TypeParam{});
    EXPECT_EQ(L::RandomItem(empty), TypeParam{});
    EXPECT_EQ(L::RandomItem(empty, [](const TypeParam&) { return true; }), TypeParam{});
    std::vector<TypeParam> list{K::Make(0), K::Make(1)};
    EXPECT_EQ(L::Find(list, [](const TypeParam&) { return false; }), TypeParam{});
    EXPECT_EQ(L::RandomItem(list, [](const TypeParam&) { return false; }), TypeParam{});
    // Comparing with the stored item makes this hold for shared pointers too, which compare by
    // address.
    EXPECT_EQ(L::Find(list, [&](const TypeParam& x) { return x == list[1]; }), list[1]);
}

TYPED_TEST(IListExtensionsItems, AddIfNotNullSkipsOnlyMissingItems) {
    using K = ItemKind<TypeParam>;
    std::vector<TypeParam> list;
    const TypeParam first = K::Make(0);
    L::AddIfNotNull(list, first);
    if constexpr (K::canBeMissing) L::AddIfNotNull(list, K::Missing());
    L::AddIfNotNull(list, TypeParam{});  // zero is a value, not a missing item
    // For int the zero was appended, which makes 2 items. For the other types TypeParam{} is
    // itself the missing value, so it was skipped and only first remains.
    ASSERT_EQ(list.size(), K::canBeMissing ? 1u : 2u);
    EXPECT_EQ(list[0], first);
}

TYPED_TEST(IListExtensionsItems, ContainsDuplicatesTreatsTwoMissingItemsAsEqual) {
    using K = ItemKind<TypeParam>;
    std::vector<TypeParam> distinct{K::Make(0), K::Make(1), K::Make(2)};
    EXPECT_FALSE(L::ContainsDuplicates(distinct));
    auto repeated = distinct;
    // Repeats the stored item, because a fresh Make(1) would be a different shared pointer and no
    // duplicate.
    repeated.push_back(distinct[1]);
    EXPECT_TRUE(L::ContainsDuplicates(repeated));
    if constexpr (K::canBeMissing) {
        EXPECT_FALSE(L::ContainsDuplicates(std::vector<TypeParam>{K::Missing(), K::Make(0)}));
        // One missing item beside a present one is no duplicate, as checked above; two of them
        // are, even when they are not adjacent.
        EXPECT_TRUE(
            L::ContainsDuplicates(std::vector<TypeParam>{K::Missing(), K::Make(0), K::Missing()}));
    }
}

TEST(IListExtensions, UntypedListSkipsEmptyItemsAndServesRandomOperations) {
    L::UntypedList list;
    // An any without a value counts as missing, so of the three additions two remain.
    L::AddIfNotNull(list, std::any{});
    L::AddIfNotNull(list, std::any(5));
    L::AddIfNotNull(list, std::any(std::string("x")));
    ASSERT_EQ(list.size(), 2u);
    L::SetSeed(3);
    std::any item = L::PullRandomItem(list);
    EXPECT_EQ(list.size(), 1u);
    // Either item may be drawn, so the check accepts both types and does not depend on what the
    // seed yields.
    EXPECT_TRUE(item.type() == typeid(int) || item.type() == typeid(std::string));
    EXPECT_TRUE(L::RandomItem(list).has_value());
    EXPECT_FALSE(L::RandomItem(L::UntypedList{}).has_value());
}

// unique_ptr cannot be copied, so this compiles only if these helpers move items. The operations
// reorder 0 to 4, drop 3 and pull one at random; the order depends on the seed, so the final check
// compares contents as a multiset.
TEST(IListExtensions, MoveOnlyItemsCanBeMovedPulledAndRemoved) {
    std::vector<std::unique_ptr<int>> list;
    for (int i = 0; i < 5; ++i) list.push_back(std::make_unique<int>(i));
    L::SetSeed(1);
    L::Shuffle(list);
    L::Move(list, 0, 4);
    L::RotateToLeft(list);
    L::Swap(list, 1, 2);
    // Reads through each pointer, so none of the earlier moves may leave a null item in the list.
    L::RemoveAllByPredicate(list, [](const std::unique_ptr<int>& p) { return *p == 3; });
    std::unique_ptr<int> pulled = L::PullRandomItem(list);
    ASSERT_TRUE(pulled);
    std::multiset<int> rest{*pulled};
    while (!list.empty()) rest.insert(*L::PullFirst(list));
    EXPECT_EQ(rest, (std::multiset<int>{0, 1, 2, 4}));
    EXPECT_EQ(L::PullLast(list), nullptr);
}

// --- Changing the list ---

TEST(IListExtensions, MoveTakesOutAndInsertsIntoTheShortenedList) {
    // The target index refers to the list after the item is taken out: moving 0 to 3 turns a b c d
    // into b c d, then inserts a at position 3, the end. Rows with either index outside 0 to 3
    // expect an unchanged list and no error.
    struct Case {
        int from, to;
        Strings expected;
    } cases[] = {
        {0, 3, {"b", "c", "d", "a"}},  {3, 0, {"d", "a", "b", "c"}}, {1, 2, {"a", "c", "b", "d"}},
        {2, 2, {"a", "b", "c", "d"}},  {4, 0, {"a", "b", "c", "d"}}, {0, 4, {"a", "b", "c", "d"}},
        {-1, 1, {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        Strings list{"a", "b", "c", "d"};
        L::Move(list, c.from, c.to);
        EXPECT_EQ(list, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(IListExtensions, RotatesSwapsAndRemovesAtTheEnds) {
    Strings list{"a", "b", "c"};
    L::RotateToLeft(list);
    EXPECT_EQ(list, (Strings{"b", "c", "a"}));
    // Two turns to the right: b c a becomes a b c, then c a b.
    L::RotateToRight(list);
    L::RotateToRight(list);
    EXPECT_EQ(list, (Strings{"c", "a", "b"}));
    L::Swap(list, 0, 2);
    EXPECT_EQ(list, (Strings{"b", "a", "c"}));
    L::RemoveFirst(list);
    L::RemoveLast(list);
    EXPECT_EQ(list, (Strings{"a"}));
    EXPECT_EQ(L::PullFirst(list), "a");
    // The pull above emptied the list, so these two calls check that removing from an empty list
    // does nothing.
    L::RemoveFirst(list);
    L::RemoveLast(list);
    EXPECT_TRUE(list.empty());

    Strings pulls{"a", "b", "c"};
    EXPECT_EQ(L::PullLast(pulls), "c");
    EXPECT_EQ(L::PullFirst(pulls), "a");
    EXPECT_EQ(pulls, (Strings{"b"}));
}

// Rotating, random pulling and clamped or cyclic access have no item to work on in an empty list
// and raise the index error, unlike PullFirst and PullLast, which return a default. Swap accepts 0
// to count - 1, so 2 is already too large for two items.
TEST(IListExtensions, IndexErrorsOfTheList) {
    Strings empty;
    ExpectListIndexError([&] { L::RotateToLeft(empty); });
    ExpectListIndexError([&] { L::RotateToRight(empty); });
    ExpectListIndexError([&] { L::PullRandomItem(empty); });
    ExpectListIndexError([&] { L::GetItemClamped(empty, 0); });
    ExpectListIndexError([&] { L::GetItemClamped(empty, -1); });
    ExpectListIndexError([&] { L::GetItemCyclic(empty, 3); });
    Strings list{"a", "b"};
    ExpectListIndexError([&] { L::Swap(list, 0, 2); });
    ExpectListIndexError([&] { L::Swap(list, -1, 1); });
    EXPECT_EQ(list, (Strings{"a", "b"})) << "a failed swap changes nothing";
}

// With b at positions 1 and 3, the first variant removes position 1 and the last variant removes
// position 3. A predicate without a match leaves the list as it was.
TEST(IListExtensions, RemoveFirstAndLastByPredicateRemoveOneMatch) {
    auto isB = [](const std::string& s) { return s == "b"; };
    Strings list{"a", "b", "c", "b", "d"};
    L::RemoveFirstByPredicate(list, isB);
    EXPECT_EQ(list, (Strings{"a", "c", "b", "d"}));
    list = {"a", "b", "c", "b", "d"};
    L::RemoveLastByPredicate(list, isB);
    EXPECT_EQ(list, (Strings{"a", "b", "c", "d"}));
    auto none = [](const std::string&) { return false; };
    L::RemoveFirstByPredicate(list, none);
    L::RemoveLastByPredicate(list, none);
    EXPECT_EQ(list, (Strings{"a", "b", "c", "d"}));

    // Recording the calls shows the search direction: c is tested, then b matches, and a is never
    // looked at.
    Strings visited;
    list = {"a", "b", "c"};
    L::RemoveLastByPredicate(list, [&](const std::string& s) {
        visited.push_back(s);
        return s == "b";
    });
    EXPECT_EQ(visited, (Strings{"c", "b"})) << "tested from the last down, stopping at the match";
}

TEST(IListExtensions, RemoveAllByPredicate) {
    struct Case {
        std::set<std::string> remove;
        Strings expected;
    } cases[] = {
        {{"b", "d"}, {"a", "c"}}, {{}, {"a", "b", "c", "d"}}, {{"a", "b", "c", "d"}, {}},
        {{"a"}, {"b", "c", "d"}}, {{"d"}, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        Strings list{"a", "b", "c", "d"};
        Strings visited;
        // The predicate records its calls because callers can observe both their order and their
        // number; a removal must not cause an item to be skipped or tested twice.
        L::RemoveAllByPredicate(list, [&](const std::string& s) {
            visited.push_back(s);
            return c.remove.count(s) > 0;
        });
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(visited, (Strings{"d", "c", "b", "a"})) << "once per item, last to first";
    }
    Strings empty;
    L::RemoveAllByPredicate(empty, [](const std::string&) { return true; });
    EXPECT_TRUE(empty.empty());
}

TEST(IListExtensions, RemoveAllByPredicateThatThrowsKeepsWhatItHadDecided) {
    Strings list{"a", "b", "c", "d", "e"};
    EXPECT_THROW(L::RemoveAllByPredicate(list,
                                         [](const std::string& s) {
                                             // Testing runs e, d, c, b, so the exception comes
                                             // after d was chosen for removal and before a is
                                             // tested. The removal of d must still take effect,
                                             // with no gap or moved-from item left behind.
                                             if (s == "b") throw std::runtime_error("stop");
                                             return s == "d";
                                         }),
                 std::runtime_error);
    // "e" and "d" were tested before the failure, "d" was removed; the rest stays untouched.
    EXPECT_EQ(list, (Strings{"a", "b", "c", "e"}));
}

// Uniqueness is checked against the current contents, so the second "b" is refused because the
// first one was just added.
TEST(IListExtensions, AddUniqueAppendsOnlyNewItems) {
    Strings list{"a"};
    L::AddUnique(list, "b");
    L::AddUnique(list, "a");
    L::AddUnique(list, "b");
    EXPECT_EQ(list, (Strings{"a", "b"}));
}

// --- Queries ---

TEST(IListExtensions, ClampedCyclicAndMiddleItems) {
    const Strings list{"a", "b", "c"};
    // The cyclic index wraps by the count in both directions: -4 + 6 = 2 gives c, -5 + 6 = 1 gives
    // b, and 7 - 6 = 1 gives b. The clamped index turns anything below 0 into the first item and
    // anything above 2 into the last.
    struct Case {
        long long index;
        std::string cyclic, clamped;
    } cases[] = {
        {-1, "c", "a"}, {3, "a", "c"}, {-4, "c", "a"}, {-5, "b", "a"}, {9, "a", "c"},
        {0, "a", "a"},  {2, "c", "c"}, {-3, "a", "a"}, {7, "b", "c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(L::GetItemCyclic(list, c.index), c.cyclic) << c.index;
        EXPECT_EQ(L::GetItemClamped(list, c.index), c.clamped) << c.index;
    }
    // The middle is position count / 2 rounded down: 4 / 2 = 2 gives c, the later of the two
    // central items, and 3 / 2 = 1 gives b.
    EXPECT_EQ(L::MiddleItem(Strings{"a", "b", "c", "d"}), "c");
    EXPECT_EQ(L::MiddleItem(Strings{"a", "b", "c"}), "b");
    EXPECT_EQ(L::MiddleItem(Strings{"a"}), "a");
    EXPECT_EQ(L::MiddleItem(Strings{}), "");
}

TEST(IListExtensions, PredicateQueries) {
    const std::vector<int> list{1, 2, 3, 4, 5, 6};
    auto even = [](int x) { return x % 2 == 0; };
    EXPECT_EQ(L::CountByPredicate(list, even), 3);
    EXPECT_TRUE(L::Exists(list, even));
    EXPECT_FALSE(L::Exists(list, [](int x) { return x > 6; }));
    EXPECT_FALSE(L::TrueForAll(list, even));
    EXPECT_TRUE(L::TrueForAll(list, [](int x) { return x > 0; }));
    // No item can fail the test in an empty list, so the answer is true even for a predicate that
    // rejects everything.
    EXPECT_TRUE(L::TrueForAll(std::vector<int>{}, [](int) { return false; }));
    EXPECT_EQ(L::Find(list, even), 2);
    EXPECT_EQ(L::Select(list, even), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(L::ConvertItems(list, [](int x) { return std::to_string(x * 10); }),
              (Strings{"10", "20", "30", "40", "50", "60"}));
    for (long long i : {-1LL, 6LL, 100LL}) EXPECT_FALSE(L::IndexIsValid(list, i)) << i;
    for (long long i : {0LL, 5LL}) EXPECT_TRUE(L::IndexIsValid(list, i)) << i;
}

TEST(IListExtensions, ContainsDuplicatesUsesEachItemsEquality) {
    EXPECT_FALSE(L::ContainsDuplicates(Strings{}));
    EXPECT_FALSE(L::ContainsDuplicates(Strings{"a"}));
    EXPECT_TRUE(L::ContainsDuplicates(Strings{"a", "b", "c", "a"}));
    // Distinct objects with equal contents are equal strings.
    EXPECT_TRUE(L::ContainsDuplicates(Strings{std::string("ab"), std::string("a") + "b"}));
}

// --- Random operations on the shared generator ---

TEST(IListExtensions, RandomIndexAndItemDrawFromTheSharedGenerator) {
    Seeded s(11);
    const std::vector<int> list{10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 50; ++i) {
        // The list has 7 items, so each unfiltered call matches one twin draw below 7. An extra or
        // missing draw would put the two generators out of step for the rest of the loop.
        EXPECT_EQ(L::RandomIndex(list), s.twin.Next(7));
        EXPECT_EQ(L::RandomItem(list), 10 + s.twin.Next(7));
        // The filter leaves 10, 12, 14 and 16, so the draw is below 4, and a draw of k selects 10
        // + 2k.
        EXPECT_EQ(L::RandomItem(list, [](int x) { return x % 2 == 0; }), 10 + 2 * s.twin.Next(4));
    }
    // An empty list yields 0, which is not a valid position in it, so callers have to check for
    // emptiness themselves.
    EXPECT_EQ(L::RandomIndex(std::vector<int>{}), 0);
}

TEST(IListExtensions, PullRandomItemRemovesTheDrawnItem) {
    Seeded s(5);
    std::vector<int> list{0, 1, 2, 3, 4};
    // Each value equals its position, so the drawn index is also the value that has to be returned
    // and be gone afterwards.
    int index = s.twin.Next(5);
    EXPECT_EQ(L::PullRandomItem(list), index);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(std::count(list.begin(), list.end(), index), 0);
}

TEST(IListExtensions, ShuffleCountsAndLimits) {
    const std::vector<int> original{1, 2, 3};
    {
        // A draw below 1000 serves as a probe of the generator's position: if one shuffle had used
        // more draws than the other, the two probes would very likely differ.
        const std::vector<int> big(1000);
        std::vector<int> a = original, b = original;
        L::SetSeed(21);
        // Asks for 5 iterations on 3 items, which has to act like the three default shuffles of b
        // from the same seed.
        L::Shuffle(a, 5);
        int afterA = L::RandomIndex(big);
        L::SetSeed(21);
        for (int i = 0; i < 3; ++i) L::Shuffle(b);
        int afterB = L::RandomIndex(big);
        EXPECT_EQ(a, b) << "iterations capped at the count";
        EXPECT_EQ(afterA, afterB) << "and no draw beyond them";
    }
    for (int iterations : {-1, 0}) {
        Seeded s(4);
        std::vector<int> list = original;
        L::Shuffle(list, iterations);
        EXPECT_EQ(list, original);
        // The next shared draw equals the twin's first one, so the shuffle consumed nothing.
        EXPECT_EQ(L::RandomIndex(std::vector<int>(1000)), s.twin.Next(1000)) << "no draw";
    }
    std::vector<int> empty, one{7};
    L::Shuffle(empty);
    L::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
}

// Three items have 6 orders, so 60000 trials give about 10000 each. The standard deviation is
// about 91, which makes the tolerance of 600 wide for a fair shuffle, and the fixed seed keeps the
// result repeatable.
TEST(IListExtensions, ShuffleIsUniformOverPermutations) {
    L::SetSeed(2024);
    std::map<std::vector<int>, int> seen;
    const int trials = 60000;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> list{1, 2, 3};
        L::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [permutation, count] : seen) {
        EXPECT_NEAR(count, trials / 6, 600) << permutation[0] << permutation[1] << permutation[2];
    }
}

// --- RandomSubset ---

TEST(IListExtensions, RandomSubsetSizesAtTheEdges) {
    L::SetSeed(8);
    const Strings list{"a", "b", "c", "d"};
    // A size at or above the count returns the whole list in its original order, so nothing is
    // shuffled.
    for (int size : {4, 5, 100}) EXPECT_EQ(L::RandomSubset(list, size), list) << size;
    for (int size : {0, -1, -100}) EXPECT_TRUE(L::RandomSubset(list, size).empty()) << size;
    for (int size : {-1, 0, 1, 3}) EXPECT_TRUE(L::RandomSubset(Strings{}, size).empty()) << size;
    // A full-size subset is a new list: changing it leaves the input alone.
    Strings copy = L::RandomSubset(list, 4);
    copy[0] = "z";
    EXPECT_EQ(list[0], "a");
}

TEST(IListExtensions, RandomSubsetTakesDistinctPositionsAndLeavesTheListAlone) {
    L::SetSeed(99);
    // Equal items at different positions: the result may hold both, never one position twice.
    std::vector<int> list;
    // Dividing by 2 stores each value 0 to 9 at two positions. A value seen three times in a
    // subset would prove that one position was taken twice.
    for (int i = 0; i < 20; ++i) list.push_back(i / 2);
    const auto original = list;
    for (int size = 1; size < 20; ++size) {
        for (int trial = 0; trial < 20; ++trial) {
            auto subset = L::RandomSubset(list, size);
            ASSERT_EQ(static_cast<int>(subset.size()), size);
            std::map<int, int> counts;
            for (int v : subset) ++counts[v];
            for (auto [v, c] : counts) ASSERT_LE(c, 2) << "value " << v << " size " << size;
        }
    }
    EXPECT_EQ(list, original);
}

// Values equal positions, so a sorted result means list order. Small subsets come in the order
// drawn, while 5 of 10 and 2 of 5 are built by leaving positions out and keep list order.
TEST(IListExtensions, RandomSubsetOrderDependsOnTheBranch) {
    L::SetSeed(17);
    std::vector<int> ten(10), five(5);
    for (int i = 0; i < 10; ++i) ten[static_cast<size_t>(i)] = i;
    for (int i = 0; i < 5; ++i) five[static_cast<size_t>(i)] = i;
    bool sawUnordered = false;
    for (int trial = 0; trial < 200; ++trial) {
        auto small = L::RandomSubset(ten, 3);
        // One unsorted result is enough. A random order of three items is sorted about one time in
        // six, so 200 sorted results in a row are practically impossible.
        sawUnordered |= !std::is_sorted(small.begin(), small.end());
        auto half = L::RandomSubset(ten, 5);
        ASSERT_TRUE(std::is_sorted(half.begin(), half.end()));
        auto two = L::RandomSubset(five, 2);
        ASSERT_TRUE(std::is_sorted(two.begin(), two.end()));
    }
    EXPECT_TRUE(sawUnordered) << "a subset of 3 of 10 comes in the order drawn";
}

TEST(IListExtensions, RandomSubsetDrawsPositionsInTheOrderDrawn) {
    Seeded s(31);
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> expected;
    std::unordered_set<int> drawn;
    // A position drawn again is discarded, but the draw is still spent, so the twin has to repeat
    // the same retry loop to stay in step.
    while (expected.size() < 3) {
        int p = s.twin.Next(10);
        if (drawn.insert(p).second) expected.push_back(p);
    }
    EXPECT_EQ(L::RandomSubset(list, 3), expected);

    // The excluded-positions branch: 10 - 7 = 3 positions drawn and left out.
    std::vector<int> kept;
    // The twin carries on from where the first subset left the stream, so the subset of 3 has to
    // be requested before the subset of 7.
    drawn.clear();
    while (drawn.size() < 3) drawn.insert(s.twin.Next(10));
    for (int p : list) {
        if (!drawn.count(p)) kept.push_back(p);
    }
    EXPECT_EQ(L::RandomSubset(list, 7), kept);
}

TEST(IListExtensions, RandomSubsetIsUniformInBothBranches) {
    L::SetSeed(777);
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int trials = 30000;
    for (int size : {3, 7}) {
        std::vector<int> chosen(10), first(10);
        for (int t = 0; t < trials; ++t) {
            auto subset = L::RandomSubset(list, size);
            for (int v : subset) ++chosen[static_cast<size_t>(v)];
            ++first[static_cast<size_t>(subset[0])];
        }
        // For size 3 each position is expected 30000 * 3 / 10 = 9000 times, give or take 450; for
        // size 7 it is 21000, give or take 1050.
        double expected = trials * size / 10.0;
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(chosen[static_cast<size_t>(i)], expected, expected * 0.05)
                << size << " " << i;
        }
        // The first item is checked only for size 3. A subset of 7 keeps list order, so it mostly
        // starts with position 0 and can never start with position 9.
        if (size == 3) {
            // Drawn order: each position is as likely to come first.
            for (int i = 0; i < 10; ++i)
                EXPECT_NEAR(first[static_cast<size_t>(i)], trials / 10, 300) << i;
        }
    }
    // Size 1 of two or three items takes the excluded-positions branch and is still uniform.
    for (int n : {2, 3}) {
        std::vector<int> small(static_cast<size_t>(n)), counts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) small[static_cast<size_t>(i)] = i;
        for (int t = 0; t < trials; ++t) {
            auto subset = L::RandomSubset(small, 1);
            ASSERT_EQ(subset.size(), 1u);
            ++counts[static_cast<size_t>(subset[0])];
        }
        // Two items give 15000 each with a tolerance of 750, and three give 10000 each with a
        // tolerance of 500.
        for (int c : counts) EXPECT_NEAR(c, trials / n, trials / n * 0.05) << "n " << n;
    }
}

TEST(IListExtensions, RandomSubsetWithPredicateFiltersFirst) {
    L::SetSeed(6);
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> visited;
    // Only four items match, so asking for 10 returns all of them in list order.
    auto subset = L::RandomSubset(list, 10, [&](int x) {
        visited.push_back(x);
        return x % 2 == 0;
    });
    EXPECT_EQ(subset, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(visited, list) << "once per item, in list order";
    for (int t = 0; t < 50; ++t) {
        // The candidates are 5 to 8, so a subset of 2 has to choose at random, yet items that fail
        // the filter must never appear.
        auto two = L::RandomSubset(list, 2, [](int x) { return x > 4; });
        ASSERT_EQ(two.size(), 2u);
        for (int v : two) ASSERT_GT(v, 4);
    }
    int calls = 0;
    // The comma expression counts the call and then accepts the item. An empty list must not call
    // the predicate at all.
    EXPECT_TRUE(L::RandomSubset(std::vector<int>{}, 3, [&](int) { return ++calls, true; }).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(L::RandomSubset(list, 3, [](int) { return false; }).empty());
}
