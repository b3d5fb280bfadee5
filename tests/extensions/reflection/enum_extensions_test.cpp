/*
 * Checks the enum helpers: description texts, attributes attached to members, flag arithmetic, and
 * the count and list of members. Names, descriptions and attributes come from EnumRegistry, so
 * Permission and Level are registered by namespace-scope constants before the tests run, while
 * Unregistered is not. For such an enum the description is its number and an attribute lookup
 * gives null, whereas counting and listing throw.
 */
#include "extensions/reflection/enum_extensions.h"

#include <gtest/gtest.h>

#include "engine/runtime/overflow_exception.h"
#include "extensions/collections/linked_integer_attribute.h"
#include "extensions/collections/linked_string_attribute.h"
#include "extensions/grids/grid2d_alignment_type.h"
#include "extensions/reflection/enum_util.h"

namespace {

using Extensions::LinkedIntegerAttribute;
using Extensions::LinkedStringAttribute;
namespace EE = Extensions::EnumExtensions;
namespace EU = Extensions::EnumUtil;

// Read, Write and Run have one bit each. All is 1 + 2 + 4 = 7 and is a member of its own, so it
// has a name and counts as an item.
enum class Permission : unsigned { None = 0, Read = 1, Write = 2, Run = 4, All = 7 };
// Each row gives a name, a number, a description and the attributes. The numbers repeat those of
// the enum and have to be kept equal by hand.
const bool kPermissionRegistered = engine::EnumRegistry::Register<Permission>(
    "Tests.Permission",
    {{"None", 0, "", {}},
     {"Read", 1, "May read", {LinkedStringAttribute(u"r")}},
     {"Write", 2, "", {LinkedIntegerAttribute(2)}},
     {"Run", 4, "May run", {LinkedStringAttribute(u"x"), LinkedIntegerAttribute(4)}},
     {"All", 7, "", {}}},
    true);

// The signed type with a member at -1 provides the negative value that the conversion tests need.
enum class Level : signed char { Low = -1, Mid = 0, High = 1 };
const bool kLevelRegistered = engine::EnumRegistry::Register<Level>(
    "Tests.Level", {{"Low", -1, "", {}}, {"Mid", 0, "", {}}, {"High", 1, "", {}}});

enum class Unregistered { A, B };

// A scoped enum has no built-in | operator, so the operands go through unsigned: Read | Write is 1
// | 2 = 3, which no member has.
Permission operator|(Permission a, Permission b) {
    return static_cast<Permission>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

TEST(EnumExtensionsTest, DescriptionsOfTheAlignmentTypes) {
    using Extensions::Grid2DAlignmentType;
    EXPECT_EQ(EE::GetDescription(Grid2DAlignmentType::Horizontal), u"Horizontal");
    EXPECT_EQ(EE::GetDescription(Grid2DAlignmentType::Vertical), u"Vertical");
    EXPECT_EQ(EE::GetDescription(Grid2DAlignmentType::DiagonalDirect), u"Diagonal direct");
    EXPECT_EQ(EE::GetDescription(Grid2DAlignmentType::DiagonalInverse), u"Diagonal inverse");
    // A value that is no member comes back as its own text.
    EXPECT_EQ(EE::GetDescription(static_cast<Grid2DAlignmentType>(9)), u"9");
}

TEST(EnumExtensionsTest, DescriptionFallsBackToTheTextForm) {
    ASSERT_TRUE(kPermissionRegistered && kLevelRegistered);
    struct Case {
        Permission value;
        std::u16string expected;
    };
    // An empty description falls back to the member's name, and a combination to the names of its
    // members. In 9 = 8 + 1 the lower bit is Read, but no member has 8, so the whole value is
    // written as a number and Read is not mentioned.
    const Case cases[] = {
        {Permission::Read, u"May read"},
        {Permission::Write, u"Write"},  // no description: its name
        {Permission::All, u"All"},
        {Permission::None, u"None"},
        {Permission::Read | Permission::Write, u"Read, Write"},  // a combination's own text
        {Permission::Read | Permission::Run, u"Read, Run"},
        {static_cast<Permission>(8), u"8"},
        {static_cast<Permission>(9), u"9"},  // bits no member names
    };
    for (const auto& c : cases) EXPECT_EQ(EE::GetDescription(c.value), c.expected);
    // B has the value 1, and without a registration there is no name to show.
    EXPECT_EQ(EE::GetDescription(Unregistered::B), u"1");
    EXPECT_EQ(EE::GetDescription(Level::Low), u"Low");
}

TEST(EnumExtensionsTest, AttributesOfMembers) {
    // ASSERT_NE stops the test on null; the next line dereferences the pointer and would crash
    // instead of reporting a failure.
    ASSERT_NE(EE::GetAttribute<LinkedStringAttribute>(Permission::Read), nullptr);
    EXPECT_EQ(EE::GetAttribute<LinkedStringAttribute>(Permission::Read)->Value(), u"r");
    // Write does carry an attribute, but of the integer kind: the lookup goes by type and gives
    // null when there is no match.
    EXPECT_EQ(EE::GetAttribute<LinkedStringAttribute>(Permission::Write), nullptr);
    ASSERT_NE(EE::GetAttribute<LinkedIntegerAttribute>(Permission::Write), nullptr);
    EXPECT_EQ(EE::GetAttribute<LinkedIntegerAttribute>(Permission::Write)->Value(), 2);
    // Run carries both kinds, and each request finds its own.
    EXPECT_EQ(EE::GetAttribute<LinkedIntegerAttribute>(Permission::Run)->Value(), 4);
    EXPECT_EQ(EE::GetAttribute<LinkedStringAttribute>(Permission::Run)->Value(), u"x");
    // A combination names no member.
    EXPECT_EQ(EE::GetAttribute<LinkedStringAttribute>(Permission::Read | Permission::Run), nullptr);
    EXPECT_EQ(EE::GetAttribute<LinkedStringAttribute>(Unregistered::A), nullptr);
}

TEST(EnumExtensionsTest, FlagArithmetic) {
    struct Case {
        const char* what;
        Permission actual;
        Permission expected;
    };
    // Setting a flag that is present and clearing one that is absent change nothing, which rules
    // out plain toggling: 7 with bit 2 toggled would be 5, not All. Clearing Write from All gives
    // 7 - 2 = 5, and clearing Read and Run leaves 2, which is Write.
    const Case cases[] = {
        {"set two", EE::SetFlags(Permission::None, {Permission::Read, Permission::Run}),
         static_cast<Permission>(5)},
        {"set none", EE::SetFlags(Permission::Write, {}), Permission::Write},
        {"set one", EE::SetFlag(Permission::Read, Permission::Write), static_cast<Permission>(3)},
        {"set present", EE::SetFlag(Permission::All, Permission::Write), Permission::All},
        {"clear one", EE::ClearFlag(Permission::All, Permission::Write),
         static_cast<Permission>(5)},
        {"clear two", EE::ClearFlags(Permission::All, {Permission::Read, Permission::Run}),
         Permission::Write},
        {"clear none", EE::ClearFlags(Permission::Run, {}), Permission::Run},
        {"clear absent", EE::ClearFlag(Permission::Read, Permission::Run), Permission::Read},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;

    // The braces above pass the flags directly; here they come from an array through a span, and 1
    // | 2 must again give 3.
    const Permission list[] = {Permission::Read, Permission::Write};
    EXPECT_EQ(EE::SetFlags(Permission::None, std::span<const Permission>(list)),
              static_cast<Permission>(3));
}

TEST(EnumExtensionsTest, FlagArithmeticInheritsConversionErrors) {
    // A negative value does not convert to an unsigned 64-bit number.
    EXPECT_THROW((void)EE::SetFlags(Level::Low, {Level::High}), engine::OverflowException);
    // Here the value is fine and the flag is negative, so the flags are converted too. The next
    // line shows that a signed enum works as long as its values are not negative.
    EXPECT_THROW((void)EE::ClearFlag(Level::High, Level::Low), engine::OverflowException);
    EXPECT_EQ(EE::SetFlags(Level::Mid, {Level::High}), Level::High);
}

TEST(EnumExtensionsTest, HasFlagAndHasFlags) {
    const Permission rw = Permission::Read | Permission::Write;
    EXPECT_TRUE(EE::HasFlag(rw, Permission::Read));
    EXPECT_FALSE(EE::HasFlag(rw, Permission::Run));
    // None asks for no bits, so it is found in every value. All needs 7, and rw has only 3 of it:
    // a partial overlap is not enough.
    EXPECT_TRUE(EE::HasFlag(rw, Permission::None));
    EXPECT_FALSE(EE::HasFlag(rw, Permission::All));
    EXPECT_TRUE(EE::HasFlags(rw, {Permission::Read, Permission::Write}));
    EXPECT_FALSE(EE::HasFlags(rw, {Permission::Read, Permission::Run}));
    // With no flags asked for, none can be lacking, so the answer is true.
    EXPECT_TRUE(EE::HasFlags(rw, {}));
}

TEST(EnumUtilTest, ItemCountAndList) {
    EXPECT_EQ(EU::ItemCount<Permission>(), 5);
    EXPECT_EQ(EU::ItemList<Permission>(),
              (std::vector<Permission>{Permission::None, Permission::Read, Permission::Write,
                                       Permission::Run, Permission::All}));
    EXPECT_EQ(EU::ItemCount<Extensions::Grid2DAlignmentType>(), 4);
    // Low is -1 and comes first; an order by unsigned value would put it last.
    EXPECT_EQ(EU::ItemList<Level>(), (std::vector<Level>{Level::Low, Level::Mid, Level::High}));
    // There is no fallback here, unlike for descriptions: without a registration the members are
    // unknown, and an empty result would look like an enum without members.
    EXPECT_THROW((void)EU::ItemCount<Unregistered>(), engine::InvalidOperationException);
    EXPECT_THROW((void)EU::ItemList<Unregistered>(), engine::InvalidOperationException);
}

}  // namespace
