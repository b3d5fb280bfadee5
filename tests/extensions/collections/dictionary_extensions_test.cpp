#include "extensions/collections/dictionary_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace D = Extensions::DictionaryExtensions;

template <typename Dictionary>
class DictionaryExtensionsTest : public ::testing::Test {};
using Dictionaries =
    ::testing::Types<std::map<std::string, int>, std::unordered_map<std::string, int>>;
// Short, stable names ("Ordered", "Hashed") instead of the spelled-out container types.
struct DictionaryName {
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, std::map<std::string, int>> ? "Ordered" : "Hashed";
    }
};
TYPED_TEST_SUITE(DictionaryExtensionsTest, Dictionaries, DictionaryName);

TYPED_TEST(DictionaryExtensionsTest, AddOrUpdateSetsOrAdds) {
    TypeParam dict{{"a", 1}};
    D::AddOrUpdate(dict, "a", 5);
    D::AddOrUpdate(dict, "b", 2);
    // Two entries, not three: the existing key was overwritten.
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("a"), 5);
    EXPECT_EQ(dict.at("b"), 2);
}

TYPED_TEST(DictionaryExtensionsTest, AddUniqueRefusesAnExistingKey) {
    TypeParam dict{{"a", 1}};
    // A refused add returns false and keeps the old value, unlike AddOrUpdate.
    EXPECT_FALSE(D::AddUnique(dict, "a", 9));
    EXPECT_EQ(dict.at("a"), 1);
    EXPECT_TRUE(D::AddUnique(dict, "b", 2));
    EXPECT_EQ(dict.at("b"), 2);
    EXPECT_EQ(dict.size(), 2u);
}
