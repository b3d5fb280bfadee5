/*
 * Pins down the text that ItemListToString builds from a collection, along with the emptiness
 * check. Items are visited in the container's own order, turned into UTF-16 text according to
 * their type, joined by the separator and wrapped in an optional prefix and suffix. The small
 * types declared first feed the enum and ToString cases, and the enum registration has to be in
 * place before those texts are built.
 */
#include "extensions/collections/i_collection_extensions.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/enum_registry.h"

namespace C = Extensions::ICollectionExtensions;

namespace {

enum class Fruit { Apple = 1, Pear = 2 };
// The variable exists for its initialiser, which runs the registration. The numbers here have to
// match the enumerators, because ItemTextsOfEachKind expects Pear and Apple to be found by value.
inline const bool fruitRegistered = engine::EnumRegistry::Register<Fruit>(
    "Tests.Fruit", {{"Apple", 1, "", {}}, {"Pear", 2, "", {}}});
// Kept out of the registry so that an enum without names falls back to its number: A prints as
// "7".
enum class Unregistered { A = 7 };

struct Named {
    std::string name;
    std::string ToString() const { return "Named(" + name + ")"; }
};

}  // namespace

TEST(ICollectionExtensions, IsEmpty) {
    EXPECT_TRUE(C::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(C::IsEmpty(std::vector<int>{0}));
    EXPECT_TRUE(C::IsEmpty(std::map<int, int>{}));
    EXPECT_FALSE(C::IsEmpty(std::set<std::string>{"a"}));
    EXPECT_FALSE(C::IsEmpty(std::list<int>{1, 2}));
}

TEST(ICollectionExtensions, ItemListToStringJoinsAndDropsTheLastSeparator) {
    const std::vector<std::string> abc{"a", "b", "c"};
    EXPECT_EQ(C::ItemListToString(abc, u", ", u"[", u"]"), u"[a, b, c]");
    EXPECT_EQ(C::ItemListToString(abc, u", "), u"a, b, c");
    EXPECT_EQ(C::ItemListToString(abc, u""), u"abc");
    EXPECT_EQ(C::ItemListToString(abc, u" -- "), u"a -- b -- c");
    // With no items there is no last separator to drop, yet a prefix and suffix are still written,
    // which gives "()" below.
    EXPECT_EQ(C::ItemListToString(std::vector<std::string>{}, u", "), u"");
    EXPECT_EQ(C::ItemListToString(std::vector<std::string>{}, u", ", u"(", u")"), u"()");
    // One empty string also gives an empty result, because the separator after the last item is
    // dropped.
    EXPECT_EQ(C::ItemListToString(std::vector<std::string>{""}, u","), u"");
    EXPECT_EQ(C::ItemListToString(std::set<int>{3, 1, 2}, u"|"), u"1|2|3") << "enumeration order";
    EXPECT_EQ(C::ItemListToString(std::vector<std::u16string>{u"\u00e9t\u00e9", u"x"}, u"/"),
              u"\u00e9t\u00e9/x");
    // The two bytes C3 A9 are one UTF-8 character and have to come out as the single UTF-16 unit
    // 00E9.
    EXPECT_EQ(C::ItemListToString(std::vector<std::string>{"\xc3\xa9"}, u""), u"\u00e9") << "UTF-8";
}

TEST(ICollectionExtensions, ItemTextsOfEachKind) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    int four = 4;
    auto shared = std::make_shared<std::string>("s");
    std::weak_ptr<std::string> gone;
    {
        // The only owner of "t" ends with this block, so gone is expired by the time the table is
        // built and has to print as null.
        auto temporary = std::make_shared<std::string>("t");
        gone = temporary;
    }
    // Each row is built when the array is initialised and compared in the loop below. Null
    // pointers, expired weak pointers, empty optionals and empty any values share the text "null".
    // Whole floats lose their fraction (-2.0f gives "-2"), 0.1f stays "0.1" without widening
    // digits, and the unregistered Fruit value 9 prints as its number.
    struct Case {
        std::u16string actual, expected;
    } cases[] = {
        {C::ItemListToString(std::vector<int*>{&four, nullptr}, u","), u"4,null"},
        {C::ItemListToString(std::vector<std::shared_ptr<std::string>>{shared, nullptr}, u","),
         u"s,null"},
        {C::ItemListToString(std::vector<std::weak_ptr<std::string>>{shared, gone}, u","),
         u"s,null"},
        {C::ItemListToString(std::vector<std::optional<int>>{1, std::nullopt}, u","), u"1,null"},
        {C::ItemListToString(std::vector<const char*>{"c", nullptr}, u","), u"c,null"},
        {C::ItemListToString(std::vector<bool>{true, false}, u","), u"True,False"},
        {C::ItemListToString(std::vector<long long>{-9000000000LL, 0}, u","), u"-9000000000,0"},
        {C::ItemListToString(std::vector<unsigned>{4000000000u}, u","), u"4000000000"},
        {C::ItemListToString(std::vector<float>{1.5f, 0.1f, -2.0f, 1e20f}, u","),
         u"1.5,0.1,-2,1E+20"},
        {C::ItemListToString(std::vector<double>{0.25, kInf, -kInf, std::nan("")}, u","),
         u"0.25,Infinity,-Infinity,NaN"},
        {C::ItemListToString(std::vector<char16_t>{u'x', u'y'}, u""), u"xy"},
        {C::ItemListToString(std::vector<Fruit>{Fruit::Pear, Fruit::Apple, static_cast<Fruit>(9)},
                             u","),
         u"Pear,Apple,9"},
        {C::ItemListToString(std::vector<Unregistered>{Unregistered::A}, u","), u"7"},
        {C::ItemListToString(std::vector<Named>{{"n"}}, u","), u"Named(n)"},
        {C::ItemListToString(std::vector<std::any>{std::any(), 3, std::string("x"), 2.5f}, u","),
         u"null,3,x,2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    // An untyped item of a type without a text shows its type's name.
    auto text = C::ItemListToString(std::vector<std::any>{Named{"q"}}, u"");
    // A substring is enough, so whatever else surrounds Named in the type's text is accepted.
    EXPECT_NE(text.find(u"Named"), std::u16string::npos);
}
