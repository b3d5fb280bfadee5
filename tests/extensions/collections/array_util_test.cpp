/*
 * Checks that Append grows the caller's own vector in place, even when the new item lives inside
 * that vector.
 */
#include "extensions/collections/array_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(ArrayUtil, AppendMakesTheCallersArrayOneLonger) {
    std::vector<std::string> array;
    Extensions::ArrayUtil::Append(array, "a");
    Extensions::ArrayUtil::Append(array, "b");
    EXPECT_EQ(array, (std::vector<std::string>{"a", "b"}));
    // An element of the array itself can be appended.
    Extensions::ArrayUtil::Append(array, array[0]);
    EXPECT_EQ(array, (std::vector<std::string>{"a", "b", "a"}));

    // unique_ptr cannot be copied, so this compiles only if Append moves the item in.
    std::vector<std::unique_ptr<int>> owned;
    Extensions::ArrayUtil::Append(owned, std::make_unique<int>(4));
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(*owned[0], 4);
}
