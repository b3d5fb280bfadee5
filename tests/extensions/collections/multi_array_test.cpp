/*
 * Checks an array whose number of dimensions and lower bounds are chosen at run time. Indexes are
 * checked against each dimension's bounds and mapped to one row-major sequence, which iteration
 * exposes.
 */
#include "extensions/collections/multi_array.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/errors.h"

using Extensions::MultiArray;

TEST(MultiArray, BoundsAndRowMajorStorage) {
    // Lengths come first, then lower bounds. An upper bound is lower + length - 1, here 1 + 2 - 1
    // = 2 and -1 + 3 - 1 = 1.
    MultiArray<int> a({2, 3}, {1, -1});
    EXPECT_EQ(a.Rank(), 2);
    EXPECT_EQ(a.Length(), 6);
    EXPECT_EQ(a.GetLength(1), 3);
    EXPECT_EQ(a.GetLowerBound(0), 1);
    EXPECT_EQ(a.GetUpperBound(0), 2);
    EXPECT_EQ(a.GetLowerBound(1), -1);
    EXPECT_EQ(a.GetUpperBound(1), 1);
    int v = 0;
    for (int i = 1; i <= 2; ++i) {
        for (int j = -1; j <= 1; ++j) a(i, j) = v++;
    }
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Row-major position: (2 - 1) * 3 + (0 + 1) = 4.
    EXPECT_EQ(a.At({2, 0}), 4);
    EXPECT_THROW(a.GetLength(2), engine::IndexOutOfRangeException);
}

TEST(MultiArray, BadIndexesAndShapes) {
    MultiArray<int> a({2, 2});
    EXPECT_THROW(a(2, 0), engine::IndexOutOfRangeException);
    EXPECT_THROW(a(0, -1), engine::IndexOutOfRangeException);
    // A wrong number of indexes is an argument error, distinct from an index outside its bounds.
    EXPECT_THROW(a(0), engine::ArgumentException);
    EXPECT_THROW(a(0, 0, 0), engine::ArgumentException);
    EXPECT_THROW(MultiArray<int>(std::vector<int>{}), engine::ArgumentException);
    EXPECT_THROW(MultiArray<int>({2, -1}), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(MultiArray<int>({2, 2}, {0}), engine::ArgumentException);
    // Two items starting at the largest int would need an upper bound that int cannot hold.
    EXPECT_THROW(MultiArray<int>({2}, {std::numeric_limits<int>::max()}),
                 engine::ArgumentOutOfRangeException);
    // 65536 * 65536 is 2^32, too many items for an int length.
    EXPECT_THROW(MultiArray<char>({65536, 65536}), engine::ArgumentOutOfRangeException);
    MultiArray<int> empty({3, 0});
    EXPECT_EQ(empty.Length(), 0);
    // A zero length puts the upper bound one below the lower bound: 0 + 0 - 1 = -1.
    EXPECT_EQ(empty.GetUpperBound(1), -1);
}
