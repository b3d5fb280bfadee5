#include "extensions/collections/tuple.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Extensions::ITuple;
using Extensions::Tuple;
using Ptr = std::shared_ptr<std::u16string>;

// Every call allocates a new string, so two equal texts have different addresses and can only
// match by content.
Ptr Text(const char16_t* text) {
    return std::make_shared<std::u16string>(text);
}

TEST(Tuple, CreateKeepsTheItemsAndTheirCount) {
    auto pair = Tuple<>::Create(1, u"a");
    // The literal is stored as an owning string, so the tuple does not depend on the array it was
    // made from.
    static_assert(std::is_same_v<decltype(pair), Tuple<int, std::u16string>>);
    EXPECT_EQ(pair.Item1(), 1);
    EXPECT_EQ(pair.Item2(), u"a");
    EXPECT_EQ(pair.Size(), 2);

    auto quad = Tuple<>::Create(1, 2.5f, true, std::u16string(u"d"));
    EXPECT_EQ(quad.Size(), 4);
    EXPECT_EQ(quad.Item3(), true);
    EXPECT_EQ(quad.Item4(), u"d");
    // Binding the returned tuple to a const reference keeps it alive until the end of the scope.
    const ITuple& asInterface = Tuple<>::Create(1, 2, 3);
    EXPECT_EQ(asInterface.Size(), 3);
}

TEST(Tuple, EqualityIsByItems) {
    const auto a = Tuple<>::Create(1, u"a");
    EXPECT_TRUE(a == Tuple<>::Create(1, u"a"));
    EXPECT_TRUE(a.Equals(Tuple<>::Create(1, u"a")));
    EXPECT_TRUE(a != Tuple<>::Create(1, u"b"));
    EXPECT_TRUE(a != Tuple<>::Create(2, u"a"));
    EXPECT_EQ(a.GetHashCode(), Tuple<>::Create(1, u"a").GetHashCode());
}

TEST(Tuple, MissingItemsAndMissingTuples) {
    using Pair = Tuple<int, Ptr>;
    // A null item equals only another null, whichever side it is on. Pairs that count as equal
    // must also hash alike, or lookups by hash would miss them.
    struct Case {
        Pair left;
        Pair right;
        bool equal;
    } cases[] = {
        {{1, nullptr}, {1, nullptr}, true},
        {{1, nullptr}, {1, Text(u"x")}, false},
        {{1, Text(u"x")}, {1, nullptr}, false},
        {{1, Text(u"x")}, {1, Text(u"x")}, true},  // the item's own equality, not identity
        {{1, Text(u"x")}, {1, Text(u"y")}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal);
        if (c.equal) {
            EXPECT_EQ(c.left.GetHashCode(), c.right.GetHashCode());
        }
    }

    const Pair pair{1, nullptr};
    // The static form takes pointers, so that a tuple itself can be missing: two missing ones are
    // equal, one missing never equals a present one.
    EXPECT_TRUE(Tuple<>::Equals(nullptr, nullptr));
    EXPECT_FALSE(Tuple<>::Equals(&pair, nullptr));
    EXPECT_FALSE(Tuple<>::Equals(nullptr, &pair));
    EXPECT_TRUE(Tuple<>::Equals(&pair, &pair));
}

TEST(Tuple, TheGeneralEqualityTestWantsATupleOfTheSameKind) {
    const auto pair = Tuple<>::Create(1, 2);
    const ITuple& same = Tuple<>::Create(1, 2);
    const ITuple& triple = Tuple<>::Create(1, 2, 3);
    // The values match pair's, but an int64 in place of an int makes it a different tuple type, so
    // the answer is false.
    const ITuple& otherTypes = Tuple<>::Create(1, std::int64_t{2});
    EXPECT_TRUE(pair.Equals(same));
    EXPECT_FALSE(pair.Equals(triple));
    EXPECT_FALSE(pair.Equals(otherTypes));
    EXPECT_FALSE(triple.Equals(pair));
}

TEST(Tuple, HashCodesStartAt17AndStepBy23) {
    // Each step multiplies by 23 and adds the item's hash, which for an int is its value: (17 * 23
    // + 1) * 23 + 2 = 9018, where 8993 is 17 * 23 * 23.
    EXPECT_EQ(Tuple<>::Create(1, 2).GetHashCode(), 8993 + 23 * 1 + 2);
    EXPECT_EQ(Tuple<>::Create(0, 0, 0).GetHashCode(), 17 * 23 * 23 * 23);
    // A null item adds 0, so the result is 8993 + 115 = 9108.
    EXPECT_EQ((Tuple<int, Ptr>{5, nullptr}).GetHashCode(), 8993 + 23 * 5);
    // Wraps in 32 bits instead of overflowing.
    const std::uint32_t h = ((17u * 23u + 0x7FFFFFFFu) * 23u + 0x7FFFFFFFu) * 23u + 0x7FFFFFFFu;
    EXPECT_EQ(Tuple<>::Create(0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF).GetHashCode(),
              static_cast<std::int32_t>(h));
}

TEST(Tuple, TextsListTheItems) {
    struct Case {
        std::u16string actual;
        std::u16string expected;
    } cases[] = {
        {Tuple<>::Create(1, 2).ToString(), u"(1, 2)"},
        {Tuple<>::Create(1, u"a", -3).ToString(), u"(1, a, -3)"},
        {Tuple<>::Create(1, 2, 3, 4).ToString(), u"(1, 2, 3, 4)"},
        {(Tuple<Ptr, int>{nullptr, 7}).ToString(), u"(null, 7)"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Tuple, UnpacksIntoVariablesAndIntoACallback) {
    const auto triple = Tuple<>::Create(1, u"b", 2.5);
    int first = 0;
    std::u16string second;
    double third = 0;
    Tuple<>::Unpack(triple, first, second, third);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, u"b");
    EXPECT_EQ(third, 2.5);

    int a = 0, b = 0, c = 0, d = 0;
    Tuple<>::Unpack(Tuple<>::Create(1, 2, 3, 4), a, b, c, d);
    EXPECT_EQ(std::vector<int>({a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));

    std::vector<std::u16string> seen;
    int calls = 0;
    Tuple<>::Create(7, u"x").Unpack([&](int n, const std::u16string& text) {
        ++calls;
        seen.push_back(Extensions::Detail::DefaultText(n));
        seen.push_back(text);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"7", u"x"}));
}

}  // namespace
