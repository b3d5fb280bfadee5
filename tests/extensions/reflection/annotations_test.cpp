// The annotation records: their defaults, fields and where they may stand.
#include <gtest/gtest.h>

#include <type_traits>

#include "extensions/collections/button_attribute.h"
#include "extensions/collections/button_mode.h"
#include "extensions/collections/float_range_bounds_attribute.h"
#include "extensions/collections/limited_attribute.h"
#include "extensions/collections/linked_integer_attribute.h"
#include "extensions/collections/linked_string_attribute.h"
#include "extensions/collections/positive_attribute.h"
#include "extensions/collections/read_only_attribute.h"
#include "extensions/collections/warning_if_null_attribute.h"
#include "extensions/reflection/enum_util.h"

namespace {

using namespace Extensions;

TEST(AnnotationsTest, DefaultsAndValues) {
    // Zero is allowed unless the constructor is told otherwise, whereas the play-mode limit of
    // ReadOnlyAttribute is off unless asked for.
    EXPECT_TRUE(PositiveAttribute().AllowZero());
    EXPECT_FALSE(PositiveAttribute(false).AllowZero());
    EXPECT_FALSE(ReadOnlyAttribute().OnlyInPlayMode());
    EXPECT_TRUE(ReadOnlyAttribute(true).OnlyInPlayMode());
    EXPECT_EQ(LimitedAttribute(-1, 2.5f).Min(), -1);
    // 2.5 has an exact float form, so plain equality is enough and no tolerance is needed.
    EXPECT_EQ(LimitedAttribute(-1, 2.5f).Max(), 2.5f);
    EXPECT_EQ(FloatRangeBoundsAttribute(0, 10).Max(), 10);
    EXPECT_EQ(WarningIfNullAttribute(u"Set the camera").WarningMessage(), u"Set the camera");
    EXPECT_EQ(LinkedStringAttribute(u"key").Value(), u"key");
    EXPECT_EQ(LinkedIntegerAttribute(-7).Value(), -7);

    // The name is optional: nullopt means that none was given, which is not the same as an empty
    // text.
    struct Case {
        ButtonAttribute button;
        std::optional<std::u16string> name;
        ButtonMode mode;
    };
    // The rows cover the constructor forms: nothing, a name, a name with a mode, and a mode alone.
    // A part left out falls back to nullopt or AlwaysEnabled.
    const Case cases[] = {
        {ButtonAttribute(), std::nullopt, ButtonMode::AlwaysEnabled},
        {ButtonAttribute(u"Run"), u"Run", ButtonMode::AlwaysEnabled},
        {ButtonAttribute(u"Run", ButtonMode::EnabledInPlayMode), u"Run",
         ButtonMode::EnabledInPlayMode},
        {ButtonAttribute(ButtonMode::DisabledInPlayMode), std::nullopt,
         ButtonMode::DisabledInPlayMode},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.button.Name(), c.name);
        EXPECT_EQ(c.button.Mode(), c.mode);
    }
}

TEST(AnnotationsTest, ButtonModeMembers) {
    // The numbers are pinned as well as the names, so reordering the members or putting a new one
    // in front fails here.
    EXPECT_EQ(static_cast<int>(ButtonMode::AlwaysEnabled), 0);
    EXPECT_EQ(static_cast<int>(ButtonMode::EnabledInPlayMode), 1);
    EXPECT_EQ(static_cast<int>(ButtonMode::DisabledInPlayMode), 2);
    // Counting works only for a registered enum, so this also shows that ButtonMode is registered;
    // a new member has to raise the 3.
    EXPECT_EQ(EnumUtil::ItemCount<ButtonMode>(), 3);
    EXPECT_EQ(EnumUtil::ToText(ButtonMode::DisabledInPlayMode), u"DisabledInPlayMode");
}

// The bases are checked with static_assert, so a wrong one stops the build instead of failing at
// run time.
TEST(AnnotationsTest, BasesAndUsage) {
    // Field drawers read the first five; the linked records are plain annotations.
    static_assert(std::is_base_of_v<PropertyAttribute, LimitedAttribute>);
    static_assert(std::is_base_of_v<PropertyAttribute, FloatRangeBoundsAttribute>);
    static_assert(std::is_base_of_v<PropertyAttribute, PositiveAttribute>);
    static_assert(std::is_base_of_v<PropertyAttribute, ReadOnlyAttribute>);
    static_assert(std::is_base_of_v<PropertyAttribute, WarningIfNullAttribute>);
    static_assert(!std::is_base_of_v<PropertyAttribute, LinkedStringAttribute>);
    static_assert(!std::is_base_of_v<PropertyAttribute, LinkedIntegerAttribute>);
    // Still an Attribute, though not a PropertyAttribute, so it can be attached like the others.
    static_assert(std::is_base_of_v<Attribute, LinkedIntegerAttribute>);

    EXPECT_EQ(ButtonAttribute::kValidOn, AttributeTargets::Method);
    EXPECT_EQ(LimitedAttribute::kValidOn, AttributeTargets::Field);
    EXPECT_EQ(LinkedStringAttribute::kValidOn, AttributeTargets::All);
    // The flags are joined with ||, so the check passes only if none of the three is set; a
    // failure does not tell which one was.
    EXPECT_FALSE(ButtonAttribute::kAllowMultiple || LinkedIntegerAttribute::kAllowMultiple ||
                 WarningIfNullAttribute::kAllowMultiple);
    // Here && demands both flags, while the next line demands that neither linked record is
    // inherited.
    EXPECT_TRUE(ReadOnlyAttribute::kInherited && ButtonAttribute::kInherited);
    EXPECT_FALSE(LinkedStringAttribute::kInherited || LinkedIntegerAttribute::kInherited);
}

}  // namespace
