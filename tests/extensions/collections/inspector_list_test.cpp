#include "extensions/collections/inspector_list.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/platform/json.h"
#include "extensions/collections/inspector_list_types.h"

namespace {

using namespace Extensions;

template <typename List>
class InspectorListTypesTest : public ::testing::Test {};
using ListTypes = ::testing::Types<IntList, FloatList, StringList, ObjectList, ComponentList,
                                   ColorList, Vector2List, Vector3List, Vector4List>;
TYPED_TEST_SUITE(InspectorListTypesTest, ListTypes);

// Runs once for each type in ListTypes. The static_asserts fail the build, not the test, if a list
// type stops deriving from the common base or from the base for its own item type.
TYPED_TEST(InspectorListTypesTest, StartsEmptyWritableAndSharesTheBase) {
    TypeParam list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.values.empty());
    EXPECT_FALSE(list.IsReadOnly());
    static_assert(std::is_base_of_v<InspectorList<>, TypeParam>);
    static_assert(std::is_base_of_v<InspectorList<typename TypeParam::value_type>, TypeParam>);
    list.Add(typename TypeParam::value_type{});
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.IsReadOnly());
}

TEST(InspectorListTest, ForwardsEveryOperationToValues) {
    IntList list;
    for (int v : {4, 8, 15, 16}) list.Add(v);
    EXPECT_EQ(list.values, (std::vector<int>{4, 8, 15, 16}));
    list.Insert(1, 6);
    // Five items are present at this point, so index 5 equals the count and appends; it is the
    // largest index that Insert accepts.
    list.Insert(5, 23);  // at the end
    EXPECT_EQ(list.values, (std::vector<int>{4, 6, 8, 15, 16, 23}));
    EXPECT_TRUE(list.Contains(15));
    EXPECT_FALSE(list.Contains(42));
    EXPECT_EQ(list.IndexOf(15), 3);
    EXPECT_EQ(list.IndexOf(42), -1);
    EXPECT_TRUE(list.Remove(6));
    EXPECT_FALSE(list.Remove(6));
    // After 6 is removed the list is 4 8 15 16 23. Dropping position 0 leaves 8 15 16 23, and the
    // assignment then turns 8 into 9.
    list.RemoveAt(0);
    list[0] = 9;
    EXPECT_EQ(list[0], 9);
    std::vector<int> seen;
    for (int v : list) seen.push_back(v);  // the list's own order
    EXPECT_EQ(seen, (std::vector<int>{9, 15, 16, 23}));

    // Four items copied from offset 1 fill positions 1 to 4, so the zeros at both ends show that
    // nothing outside that range is written.
    std::vector<int> array(6, 0);
    list.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int>{0, 9, 15, 16, 23, 0}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(InspectorListTest, ErrorsAreThoseOfTheList) {
    IntList list;
    list.Add(1);
    // Uses ADD_FAILURE, so a call that does not throw is reported and the remaining calls still
    // run.
    auto expectIndexError = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
    };
    expectIndexError([&] { (void)list[1]; });
    expectIndexError([&] { (void)list[-1]; });
    expectIndexError([&] { list.RemoveAt(1); });
    // With one item, inserting at 1 would be a valid append, so the first bad index is 2, whereas
    // reading and removing already fail at 1.
    expectIndexError([&] { list.Insert(2, 0); });
    expectIndexError([&] { list.Insert(-1, 0); });
    std::vector<int> small(1);
    // The offset 1 is not negative but leaves no room for the one item, which is a different error
    // from the negative offset below.
    EXPECT_THROW(list.CopyTo(small, 1), engine::ArgumentException);
    EXPECT_THROW(list.CopyTo(small, -1), engine::ArgumentOutOfRangeException);
}

TEST(InspectorListTest, InitialValuesAreCopiedInOrder) {
    std::vector<engine::Color> colors{engine::Color::Red(), engine::Color::Blue()};
    ColorList list(colors);
    // Changing the source after construction shows that the list holds its own copy.
    colors[0] = engine::Color::Green();
    EXPECT_EQ(list.values,
              (std::vector<engine::Color>{engine::Color::Red(), engine::Color::Blue()}));
    // Braces with two colors have to make a list of two items, in the order written.
    ColorList braced{engine::Color::White(), engine::Color::Black()};
    EXPECT_EQ(braced.Count(), 2);
    EXPECT_EQ(braced[1], engine::Color::Black());
}

TEST(InspectorListTest, ValuesAreTheSavedState) {
    IntList list;
    list.Add(3);
    list.Add(-1);
    // The text is compared exactly, so the field name, the item order and the lack of spaces are
    // all fixed here.
    EXPECT_EQ(engine::Json::ToJson(list), R"({"values":[3,-1]})");
    const auto loaded = engine::Json::FromJson<Vector2List>(R"({"values":[{"x":1,"y":2}]})");
    EXPECT_EQ(loaded.values, (std::vector<engine::Vector2>{{1, 2}}));
    const auto colors =
        engine::Json::FromJson<ColorList>(R"({"values":[{"r":1,"g":0,"b":0,"a":1}]})");
    EXPECT_EQ(colors[0], engine::Color::Red());
}

TEST(InspectorListTest, ReferencesReadAsNoneOnceDestroyed) {
    engine::World world;
    engine::GameObject& a = world.CreateObject("A");
    ObjectList list;
    list.Add(engine::Handle<engine::Object>(&a));
    EXPECT_EQ(list[0].Get(), &a);
    // Destroying the object does not remove the list's item: list[0] stays a valid access, and the
    // handle in it resolves to null.
    world.DestroyImmediate(a);
    EXPECT_EQ(list[0].Get(), nullptr);
}

}  // namespace
