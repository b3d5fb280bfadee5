/*
 * Pins down the array helpers for plain vectors and for MultiArray, which can have several
 * dimensions and lower bounds other than 0. Helpers that add or remove items return a new array
 * and leave their input alone, while Fill writes in place. Flatten and ItemListToString walk the
 * elements in row-major order. The index checks compare each coordinate with the bounds of its own
 * dimension, and invalid arguments are reported through the engine's exception types.
 */
#include "extensions/collections/array_extensions.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace A = Extensions::ArrayExtensions;
using Extensions::MultiArray;
using Strings = std::vector<std::string>;

TEST(ArrayExtensions, AppendAndInsertMakeNewArrays) {
    const Strings array{"a", "b"};
    EXPECT_EQ(A::AppendAndReturn(array, "c"), (Strings{"a", "b", "c"}));
    EXPECT_EQ(A::AppendUniqueAndReturn(array, "c"), (Strings{"a", "b", "c"}));
    // An item already present is not added again; the result equals the input.
    EXPECT_EQ(A::AppendUniqueAndReturn(array, "a"), array);
    EXPECT_EQ(A::AppendAndReturn(Strings{}, "x"), (Strings{"x"}));
    struct Case {
        int index;
        Strings expected;
    } cases[] = {
        {0, {"x", "a", "b"}},
        {1, {"a", "x", "b"}},
        {2, {"a", "b", "x"}},
    };
    // An index equal to the length, here 2, is valid and appends; one further, or a negative one,
    // throws.
    for (const auto& c : cases) EXPECT_EQ(A::InsertAndReturn(array, c.index, "x"), c.expected);
    EXPECT_THROW(A::InsertAndReturn(array, 3, "x"), engine::IndexOutOfRangeException);
    EXPECT_THROW(A::InsertAndReturn(array, -1, "x"), engine::IndexOutOfRangeException);
    EXPECT_EQ(array, (Strings{"a", "b"}));
}

TEST(ArrayExtensions, RemoveByPredicateAndReturn) {
    const Strings array{"a", "b", "c", "b"};
    Strings visited;
    auto result = A::RemoveAllByPredicateAndReturn(array, [&](const std::string& s) {
        visited.push_back(s);
        return s == "b";
    });
    EXPECT_EQ(result, (Strings{"a", "c"}));
    // The predicate runs from the last element to the first, which matters if it has side effects;
    // the result still keeps the original order.
    EXPECT_EQ(visited, (Strings{"b", "c", "b", "a"})) << "last to first";
    auto isB = [](const std::string& s) { return s == "b"; };
    auto none = [](const std::string&) { return false; };
    // The two matches are at 1 and 3: removing the first leaves a, c, b and removing the last
    // leaves a, b, c.
    EXPECT_EQ(A::RemoveFirstByPredicateAndReturn(array, isB), (Strings{"a", "c", "b"}));
    EXPECT_EQ(A::RemoveLastByPredicateAndReturn(array, isB), (Strings{"a", "b", "c"}));
    EXPECT_EQ(A::RemoveFirstByPredicateAndReturn(array, none), array);
    EXPECT_EQ(A::RemoveLastByPredicateAndReturn(array, none), array);
    EXPECT_TRUE(A::RemoveAllByPredicateAndReturn(Strings{}, isB).empty());
    EXPECT_EQ(array, (Strings{"a", "b", "c", "b"}));
}

TEST(ArrayExtensions, FindAndLength) {
    const std::vector<int> array{3, 8, 5, 8};
    EXPECT_EQ(A::Find(array, [](int x) { return x > 4; }), 8);
    // With no match Find returns the type's default value, which looks the same as a found 0;
    // FindIndex tells them apart with -1.
    EXPECT_EQ(A::Find(array, [](int x) { return x > 9; }), 0);
    EXPECT_EQ(A::Find(std::vector<int*>{nullptr}, [](int*) { return false; }), nullptr);
    EXPECT_EQ(A::FindIndex(array, [](int x) { return x == 8; }), 1);
    EXPECT_EQ(A::FindIndex(array, [](int x) { return x == 9; }), -1);
    // The array has 4 elements and both bounds are inclusive, so 4..4 matches. The reversed range
    // 4..3 matches no length.
    struct Case {
        int lower, upper;
        bool expected;
    } cases[] = {
        {4, 4, true}, {0, 10, true}, {5, 10, false}, {0, 3, false}, {4, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(A::IsLengthInRange(array, c.lower, c.upper), c.expected)
            << c.lower << ".." << c.upper;
    }
}

TEST(ArrayExtensions, FillStoresAtEveryIndex) {
    std::vector<int> ints(4, 1);
    A::Fill(ints, 9);
    EXPECT_EQ(ints, (std::vector<int>{9, 9, 9, 9}));
    std::vector<std::any> untyped(2);
    // Stored as a std::string on purpose: any_cast needs the exact type, and a bare literal would
    // be held as a const char*.
    A::Fill(untyped, std::string("x"));
    EXPECT_EQ(std::any_cast<std::string>(untyped[1]), "x");
    // Three elements with lower bound 5, so the valid indexes are 5 to 7 and filling from 0 would
    // miss them.
    MultiArray<int> offset({3}, {5});
    A::Fill(offset, 2);
    EXPECT_EQ(std::vector<int>(offset.begin(), offset.end()), (std::vector<int>{2, 2, 2}));
    MultiArray<int> square({2, 2});
    // Only one-dimensional arrays can be filled.
    EXPECT_THROW(A::Fill(square, 1), engine::ArgumentException);
}

TEST(ArrayExtensions, FlattenIsRowMajor) {
    MultiArray<std::string> grid({2, 3});
    for (int i = 0; i < 2; ++i) {
        // Each cell holds its own indexes as text, so the flattened list shows the order of the
        // walk directly.
        for (int j = 0; j < 3; ++j) grid(i, j) = std::to_string(i) + std::to_string(j);
    }
    EXPECT_EQ(A::Flatten(grid), (Strings{"00", "01", "02", "10", "11", "12"}));
    // Lower bounds other than 0 restart each dimension at its own bound.
    MultiArray<int> offset({2, 2, 2}, {1, -1, 3});
    // Numbers the cells with the last index moving fastest, so a row-major walk must give 0 to 7
    // in sequence.
    int v = 0;
    for (int i = 1; i <= 2; ++i) {
        for (int j = -1; j <= 0; ++j) {
            for (int k = 3; k <= 4; ++k) offset(i, j, k) = v++;
        }
    }
    EXPECT_EQ(A::Flatten(offset), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // One dimension of length 0 leaves no elements, whatever the other lengths are.
    EXPECT_TRUE(A::Flatten(MultiArray<int>({2, 0})).empty());
    EXPECT_TRUE(A::Flatten<int>(MultiArray<std::any>({0})).empty());
}

TEST(ArrayExtensions, FlattenOfAnUntypedArrayChecksEachElement) {
    int target = 3;
    MultiArray<std::any> pointers({1, 2});
    // The second cell is never assigned and stays an empty std::any. A pointer type can express
    // that as null; an int cannot, so the same gap throws further down.
    pointers(0, 0) = &target;
    auto flat = A::Flatten<int*>(pointers);
    EXPECT_EQ(flat, (std::vector<int*>{&target, nullptr})) << "missing elements become null";

    MultiArray<std::any> mixed({3});
    mixed(0) = 1;
    mixed(1) = std::string("two");
    mixed(2) = 3;
    EXPECT_THROW(A::Flatten<int>(mixed), engine::InvalidCastException);
    MultiArray<std::any> holes({2});
    holes(0) = 1;
    EXPECT_THROW(A::Flatten<int>(holes), engine::InvalidCastException)
        << "a value item cannot be missing";
    try {
        // The throw itself is asserted above; this second call only gets at the message, which has
        // to name the target type.
        A::Flatten<int>(mixed);
    } catch (const engine::InvalidCastException& e) {
        EXPECT_NE(e.Message().find("to type 'int'"), std::string::npos) << e.Message();
    }
}

TEST(ArrayExtensions, ItemListToString) {
    const Strings array{"a", "b", "c"};
    EXPECT_EQ(A::ItemListToString(array, u", "), u"a, b, c");
    EXPECT_EQ(A::ItemListToString(array, u", ", u"[", u"]"), u"[a, b, c]");
    // Without items no separator is written, but a prefix and suffix still are.
    EXPECT_EQ(A::ItemListToString(Strings{}, u", "), u"");
    EXPECT_EQ(A::ItemListToString(Strings{}, u", ", u"<", u">"), u"<>");
    MultiArray<int> grid({2, 2});
    grid(1, 1) = 5;
    // Cells that were not assigned read as 0, so only the last one shows the 5.
    EXPECT_EQ(A::ItemListToString(grid, u";"), u"0;0;0;5");
    int x = 4;
    // Pointers are printed by the value they point to, and a null pointer as the word null.
    EXPECT_EQ(A::ItemListToString(std::vector<int*>{&x, nullptr}, u" "), u"4 null");
}

TEST(ArrayExtensions, BorderCornerAndRangeIndexes) {
    MultiArray<int> square({3, 3});
    // Border holds if any coordinate equals a first or last index, without a range check, so {-1,
    // 0} is on the border yet out of range. A corner needs this in every dimension. In {1, 1, 7}
    // the surplus third index is ignored.
    struct Case {
        std::vector<int> indexes;
        bool border, corner, range;
    } cases[] = {
        {{0, 2}, true, true, true},    {{1, 2}, true, false, true},
        {{1, 1}, false, false, true},  {{2, 2}, true, true, true},
        {{0, 1}, true, false, true},   {{3, 1}, false, false, false},
        {{-1, 0}, true, false, false}, {{1, 1, 7}, false, false, true},
    };
    for (const auto& c : cases) {
        // Reads two indexes from each case, so a new row in the table needs at least two.
        SCOPED_TRACE(::testing::Message() << c.indexes[0] << "," << c.indexes[1]);
        EXPECT_EQ(A::IndexInBorder(square, c.indexes), c.border);
        EXPECT_EQ(A::IndexInCorner(square, c.indexes), c.corner);
        EXPECT_EQ(A::IndexInRange(square, c.indexes), c.range);
    }
    MultiArray<int> offset({3, 2}, {10, -5});  // rows 10..12, columns -5..-4
    EXPECT_TRUE(A::IndexInCorner(offset, {12, -5}));
    EXPECT_TRUE(A::IndexInBorder(offset, {11, -4}));
    // The origin is outside because the bounds are 10..12 and -5..-4, not counted from 0.
    EXPECT_FALSE(A::IndexInRange(offset, {0, 0}));
    EXPECT_TRUE(A::IndexInRange(offset, {11, -5}));

    const std::vector<int> line{1, 2, 3, 4};
    EXPECT_TRUE(A::IndexInBorder(line, {3}));
    EXPECT_FALSE(A::IndexInBorder(line, {2}));
    EXPECT_TRUE(A::IndexInCorner(line, {0}));
    EXPECT_FALSE(A::IndexInRange(line, {4}));

    // Surplus indexes are tolerated, but fewer than the array has dimensions throws.
    EXPECT_THROW(A::IndexInBorder(square, {1}), engine::IndexOutOfRangeException);
    EXPECT_THROW(A::IndexInCorner(square, {}), engine::IndexOutOfRangeException);
    EXPECT_THROW(A::IndexInRange(square, {0}), engine::IndexOutOfRangeException);
}

TEST(ArrayExtensions, RandomIndexUsesAFreshGeneratorPerCall) {
    const std::vector<int> array(10);
    std::set<int> seen;
    // With 10 possible values, 300 draws that all agree are practically impossible unless the
    // calls repeat one seed.
    for (int i = 0; i < 300; ++i) {
        int index = A::RandomIndex(array);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 10);
        seen.insert(index);
    }
    EXPECT_GT(seen.size(), 1u) << "each call seeds a new generator of its own";
    // An empty array also gives 0, which is not a valid index there, so callers must check for
    // emptiness first.
    EXPECT_EQ(A::RandomIndex(std::vector<int>{}), 0);
    // For several dimensions the result is one flat number below the total count, 2 * 3 = 6, not
    // an index per dimension.
    int grid = A::RandomIndex(MultiArray<int>({2, 3}));
    EXPECT_GE(grid, 0);
    EXPECT_LT(grid, 6);
}
