/*
 * Pins down bit access, text and range mapping for bytes, and the conversions of truth values to
 * numbers, texts and chosen values. The bit helpers return the new byte, so the checks compare
 * results and never look for a changed argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/errors.h"
#include "extensions/numbers/bool_extensions.h"
#include "extensions/numbers/byte_extensions.h"

namespace {

namespace BE = Extensions::ByteExtensions;
namespace BO = Extensions::BoolExtensions;

TEST(ByteExtensionsTest, BitOperations) {
    EXPECT_TRUE(BE::IsBitSet(1, 0));
    EXPECT_FALSE(BE::IsBitSet(1, 1));
    EXPECT_TRUE(BE::IsBitSet(128, 7));
    EXPECT_EQ(BE::SetBit(0, 7), 128);
    EXPECT_EQ(BE::SetBit(1, 0), 1);
    EXPECT_EQ(BE::UnsetBit(255, 0), 254);
    EXPECT_EQ(BE::UnsetBit(0, 3), 0);
    // 5 is 101 in binary: toggling bit 2 clears it and leaves 1, while toggling bit 1 sets it and
    // gives 7.
    EXPECT_EQ(BE::ToggleBit(5, 2), 1);
    EXPECT_EQ(BE::ToggleBit(5, 1), 7);
    for (int pos : {-1, 8}) {
        // The unary plus turns each lambda into a plain function pointer. Without it the four
        // closures have different types and the list's type cannot be deduced.
        for (auto call :
             {+[](int p) { BE::IsBitSet(1, p); }, +[](int p) { BE::SetBit(1, p); },
              +[](int p) { BE::UnsetBit(1, p); }, +[](int p) { BE::ToggleBit(1, p); }}) {
            try {
                call(pos);
                // ADD_FAILURE records the problem and goes on, so the other helpers and positions
                // are still tried.
                ADD_FAILURE() << "no error for " << pos;
            } catch (const engine::ArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.Message(), "Index must be in the range of 0-7.");
                EXPECT_EQ(e.ParamName(), "pos");
            }
        }
    }
}

TEST(ByteExtensionsTest, TextsAndRemapping) {
    EXPECT_EQ(BE::ToBinaryString(5), u"00000101");
    EXPECT_EQ(BE::ToBinaryString(0), u"00000000");
    EXPECT_EQ(BE::ToBinaryString(128), u"10000000");
    EXPECT_EQ(BE::ToBinaryString(255), u"11111111");
    EXPECT_FLOAT_EQ(BE::RemapToFloat(0, -1.0f, 1.0f), -1.0f);
    EXPECT_FLOAT_EQ(BE::RemapToFloat(255, -1.0f, 1.0f), 1.0f);
    // 51 / 255 = 0.2, and 0.2 of the way from 0 to 5 is 1.
    EXPECT_FLOAT_EQ(BE::RemapToFloat(51, 0.0f, 5.0f), 1.0f);
    // A range may run downwards; 255 still maps to its second end.
    EXPECT_FLOAT_EQ(BE::RemapToFloat(255, 10.0f, 0.0f), 0.0f);
}

TEST(BoolExtensionsTest, TruthValues) {
    EXPECT_FALSE(BO::Toggled(true));
    EXPECT_TRUE(BO::Toggled(false));
    EXPECT_EQ(BO::ToFloat(true), 1.0f);
    EXPECT_EQ(BO::ToFloat(false), 0.0f);
    EXPECT_EQ(BO::ToInt(true), 1);
    EXPECT_EQ(BO::ToInt(false), 0);
    EXPECT_EQ(BO::ToCustomString(true, u"on", u"off"), u"on");
    EXPECT_EQ(BO::ToCustomString(false, u"on", u"off"), u"off");
    EXPECT_EQ(BO::Map(true, 3, 4), 3);
    EXPECT_EQ(BO::Map(false, 3.5, 4), 4.0);
    EXPECT_EQ(BO::Map(false, std::u16string(u"a"), u"b"), u"b");
}

}  // namespace
