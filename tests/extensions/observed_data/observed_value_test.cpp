/*
 * Checks a single observed value whose handlers take no arguments and run after SetValue has
 * stored something different. Handlers read the new state through Value, and SetSilently stores
 * without running them.
 */
#include "extensions/observed_data/observed_value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Extensions::ObservedValue;

TEST(ObservedValue, RaisesOnlyForARealChangeAndHandlersSeeTheNewValue) {
    ObservedValue<int> value(3);
    std::vector<int> seen;
    value.OnValueChange.Add([&] { seen.push_back(value.Value()); });
    value.SetValue(3);
    EXPECT_TRUE(seen.empty());
    value.SetValue(4);
    EXPECT_EQ(seen, std::vector<int>{4});
    value.SetSilently(5);
    EXPECT_EQ(value.Value(), 5);
    EXPECT_EQ(seen, std::vector<int>{4});
}

TEST(ObservedValue, NoHandlerIsNeeded) {
    ObservedValue<std::u16string> value(u"a");
    EXPECT_FALSE(value.OnValueChange.HasListeners());
    // Raising with no listeners must do nothing, and the value is still stored.
    value.SetValue(u"b");
    EXPECT_EQ(value.Value(), u"b");
}

TEST(ObservedValue, MissingValuesCompareSafely) {
    using Ptr = std::shared_ptr<std::u16string>;
    struct Case {
        Ptr current;
        Ptr next;
        bool raises;
    } cases[] = {
        {nullptr, nullptr, false},
        {nullptr, std::make_shared<std::u16string>(u"a"), true},
        {std::make_shared<std::u16string>(u"a"), nullptr, true},
        {std::make_shared<std::u16string>(u"a"), std::make_shared<std::u16string>(u"a"), false},
        {std::make_shared<std::u16string>(u"a"), std::make_shared<std::u16string>(u"b"), true},
    };
    for (const auto& c : cases) {
        ObservedValue<Ptr> value(c.current);
        int raised = 0;
        value.OnValueChange.Add([&] { ++raised; });
        value.SetValue(c.next);
        EXPECT_EQ(raised, c.raises ? 1 : 0);
        // Without a change the old pointer stays. In the fourth case both pointers lead to the
        // text a, but shared_ptr equality compares addresses, so storing next would fail here.
        EXPECT_EQ(value.Value(), c.raises ? c.next : c.current);
    }
}

TEST(ObservedValue, EveryHandlerRunsInTheOrderAdded) {
    ObservedValue<int> value(0);
    std::vector<int> order;
    value.OnValueChange.Add([&] { order.push_back(1); });
    auto second = value.OnValueChange.Add([&] { order.push_back(2); });
    value.SetValue(1);
    // Add returned the handle that Remove takes. With the second handler gone, the next change
    // appends only 1, which gives 1, 2, 1.
    value.OnValueChange.Remove(second);
    value.SetValue(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

}  // namespace
