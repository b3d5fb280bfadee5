#include "extensions/graph/item_traits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/string_hash.h"
#include "extensions/observed_data/list_change_type.h"

namespace {

using namespace Extensions::Detail;

TEST(ItemTraits, TextsFollowThePlatformDefaults) {
    struct Case {
        std::u16string actual;
        std::u16string expected;
    } cases[] = {
        {DefaultText(42), u"42"},
        {DefaultText(-7), u"-7"},
        {DefaultText(std::int64_t{-9000000000}), u"-9000000000"},
        {DefaultText(std::uint32_t{4000000000u}), u"4000000000"},
        {DefaultText(std::u16string(u"käse")), u"käse"},
        {DefaultText(std::string("utf8")), u"utf8"},
        {DefaultText(true), u"True"},
        {DefaultText(char16_t(u'x')), u"x"},
        {DefaultText(1.5f), u"1.5"},
        {DefaultText(0.1f), u"0.1"},
        {DefaultText(-2.0f), u"-2"},
        {DefaultText(1234567.0f), u"1234567"},
        {DefaultText(1e7f), u"1E+07"},
        {DefaultText(0.0001), u"0.0001"},
        {DefaultText(0.00001), u"1E-05"},
        {DefaultText(1e20), u"1E+20"},
        {DefaultText(123456789012345.0), u"123456789012345"},
        {DefaultText(std::numeric_limits<double>::quiet_NaN()), u"NaN"},
        {DefaultText(-std::numeric_limits<float>::infinity()), u"-Infinity"},
        {DefaultText(std::shared_ptr<int>()), u"null"},
        {DefaultText(std::make_shared<int>(3)), u"3"},
        {DefaultText(std::optional<int>()), u"null"},
        {DefaultText(static_cast<const char16_t*>(nullptr)), u"null"},
        {DefaultText(Extensions::ListChangeType::Insertion), u"Insertion"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(ItemTraits, TypeNamesAreThePlatformsShortNames) {
    EXPECT_EQ(TypeName<int>(), u"Int32");
    EXPECT_EQ(TypeName<std::u16string>(), u"String");
    EXPECT_EQ(TypeName<float>(), u"Single");
    EXPECT_EQ(TypeName<bool>(), u"Boolean");
    EXPECT_EQ(TypeName<std::uint8_t>(), u"Byte");
    // The pointer is transparent here: the name is that of the type it points to.
    EXPECT_EQ(TypeName<std::shared_ptr<std::u16string>>(), u"String");
    EXPECT_EQ(TypeName<Extensions::ListChangeType>(), u"ListChangeType");
}

TEST(ItemTraits, HashCodesMatchThePlatformsForItsOwnValues) {
    EXPECT_EQ(ItemHashCode(12345), 12345);
    EXPECT_EQ(ItemHashCode(-1), -1);
    EXPECT_EQ(ItemHashCode(true), 1);
    // The two 32-bit halves are combined with exclusive or: 1 ^ 2 = 3.
    EXPECT_EQ(ItemHashCode(std::int64_t{0x100000002}), 3);
    EXPECT_EQ(ItemHashCode(std::u16string(u"abc")),
              engine::StringHash(std::u16string_view(u"abc")));
    // The two zeros compare equal, so their hash codes must match as well.
    EXPECT_EQ(ItemHashCode(0.0f), ItemHashCode(-0.0f));
    EXPECT_EQ(ItemHashCode(std::shared_ptr<int>()), 0);
    EXPECT_EQ(ItemHashCode(std::make_shared<int>(9)), 9);
}

// Has no equality operator, which forces the comparison by identity.
struct Opaque {};

TEST(ItemTraits, EqualityHandlesMissingItemsAndPointees) {
    auto a = std::make_shared<std::u16string>(u"a");
    auto alsoA = std::make_shared<std::u16string>(u"a");
    EXPECT_TRUE(ItemEquals(a, alsoA));  // the pointee's own equality
    EXPECT_TRUE(ItemEquals(std::shared_ptr<std::u16string>(), std::shared_ptr<std::u16string>()));
    // One missing item is unequal to a present one from either side, without an error.
    EXPECT_FALSE(ItemEquals(a, std::shared_ptr<std::u16string>()));
    EXPECT_FALSE(ItemEquals(std::shared_ptr<std::u16string>(), a));

    auto o1 = std::make_shared<Opaque>();
    auto o2 = std::make_shared<Opaque>();
    EXPECT_TRUE(ItemEquals(o1, o1));  // identity where the type has no equality of its own
    EXPECT_FALSE(ItemEquals(o1, o2));

    // This variant calls equality on its first argument, so a missing one throws, whereas
    // ItemEquals accepts it.
    EXPECT_THROW(ItemEqualsOn(std::shared_ptr<std::u16string>(), a),
                 engine::MissingObjectException);
}

}  // namespace
