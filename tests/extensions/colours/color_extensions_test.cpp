#include "extensions/colours/color_extensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/color_expect.h"

namespace C = Extensions::ColorExtensions;
using engine::Color;

namespace {

using harness::ExpectColor;

TEST(ColorExtensions, HsvComponents) {
    // Hue is a fraction of a full turn, so green is 1/3. For {1, 0.5, 0} it is 0.5 / 6 = 1/12. For
    // {0.2, 0.4, 0.4} the saturation is (0.4 - 0.2) / 0.4 = 0.5. Greys have no hue and report 0.
    struct {
        Color color;
        float h, s, v;
    } cases[] = {
        {{1, 0, 0}, 0, 1, 1},
        {{0, 1, 0}, 1 / 3.0f, 1, 1},
        {{0, 0, 1}, 2 / 3.0f, 1, 1},
        {{1, 0, 1}, 5 / 6.0f, 1, 1},
        {{1, 1, 0}, 1 / 6.0f, 1, 1},
        {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {{0, 0, 0}, 0, 0, 0},
        {{1, 0.5f, 0}, 1 / 12.0f, 1, 1},
        {{0.2f, 0.4f, 0.4f}, 0.5f, 0.5f, 0.4f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(C::GetHue(c.color), c.h, 1e-6f);
        EXPECT_NEAR(C::GetSaturation(c.color), c.s, 1e-6f);
        EXPECT_NEAR(C::GetValue(c.color), c.v, 1e-6f);
    }
}

TEST(ColorExtensions, DarkerInverseAndAlpha) {
    // The default factor is 0.75, as 0.8 becomes 0.6. Factors are clamped to 0 to 1, so 2 changes
    // nothing and -1 gives black; alpha is never scaled.
    ExpectColor(C::Darker({0.8f, 0.4f, 0, 0.5f}), {0.6f, 0.3f, 0, 0.5f});
    ExpectColor(C::Darker({0.8f, 0.4f, 0, 0.5f}, 2), {0.8f, 0.4f, 0, 0.5f});
    ExpectColor(C::Darker({0.8f, 0.4f, 0, 0.5f}, -1), {0, 0, 0, 0.5f});
    ExpectColor(C::Darker({0.8f, 0.4f, 0, 0.5f}, 0.5f), {0.4f, 0.2f, 0, 0.5f});
    ExpectColor(C::Inverse({1, 0.25f, 0, 0.3f}), {0, 0.75f, 1, 0.3f});
    ExpectColor(C::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.4f), {0.1f, 0.2f, 0.3f, 0.4f});
    ExpectColor(C::Opaque({0.1f, 0.2f, 0.3f, 0}), {0.1f, 0.2f, 0.3f, 1});
}

TEST(ColorExtensions, EqualsApproximatelyWithinTwoHundredths) {
    Color base{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_TRUE(C::EqualsApproximately(base, {0.51f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(C::EqualsApproximately(base, {0.55f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(C::EqualsApproximately(base, {0.5f, 0.5f, 0.5f, 0.45f}));  // alpha counts
    EXPECT_FALSE(C::EqualsApproximately(base, {0.5f, 0.5f, 0.5f, 0.53f}));
}

TEST(ColorExtensions, BrightnessAndSettingIt) {
    // Plain brightness is the mean of the three channels, 1.8 / 3 = 0.6. The perceptual one
    // weights them, green by 0.7152, with weights that add up to 1.
    EXPECT_FLOAT_EQ(C::Brightness({0.3f, 0.6f, 0.9f}), 0.6f);
    EXPECT_FLOAT_EQ(C::BrightnessPerceptual({1, 1, 1}), 1);
    EXPECT_FLOAT_EQ(C::BrightnessPerceptual({0, 1, 0}), 0.7152f);
    // Black has no brightness to scale from, so it becomes a grey of the wanted level instead of
    // dividing by zero.
    ExpectColor(C::WithBrightness({0, 0, 0, 0.3f}, 0.5f), {0.5f, 0.5f, 0.5f, 0.3f});
    // The factor is 0.8 / 0.4 = 2, and the result is not clamped: blue reaches 1.2.
    ExpectColor(C::WithBrightness({0.2f, 0.4f, 0.6f, 0.7f}, 0.8f), {0.4f, 0.8f, 1.2f, 0.7f}, 1e-5f);
    ExpectColor(C::WithBrightnessPerceptual({0, 0, 0, 1}, 0.25f), {0.25f, 0.25f, 0.25f, 1});
    Color scaled = C::WithBrightnessPerceptual({0.5f, 0.5f, 0.5f, 1}, 0.25f);
    ExpectColor(scaled, {0.25f, 0.25f, 0.25f, 1}, 1e-5f);
    EXPECT_NEAR(C::BrightnessPerceptual(C::WithBrightnessPerceptual({0.1f, 0.7f, 0.2f}, 0.4f)),
                0.4f, 1e-6f);
}

TEST(ColorExtensions, HsvEditsGiveOpaqueColours) {
    ExpectColor(C::WithHue({1, 0, 0, 0.5f}, 1 / 3.0f), {0, 1, 0, 1});
    ExpectColor(C::WithSaturation({1, 0, 0, 0.5f}, 0), {1, 1, 1, 1});
    ExpectColor(C::OffsetHue({1, 0, 0, 0.2f}, 2 / 3.0f), {0, 0, 1, 1});
    // Not wrapped here: the conversion wraps the hue 1.25 to 0.25.
    ExpectColor(C::OffsetHue({0, 0, 1, 1}, 7 / 12.0f), C::WithHue({1, 0, 0}, 0.25f));
    // Red has hue 0, and -0.5 wraps to 0.5, which is cyan.
    ExpectColor(C::OffsetHue({1, 0, 0}, -0.5f), {0, 1, 1, 1});
    ExpectColor(C::OffsetSaturation({1, 0.5f, 0.5f}, 0.5f), {1, 0, 0, 1});
    ExpectColor(C::ScaleSaturation({1, 0, 0}, 0.5f), {1, 0.5f, 0.5f, 1});
}

TEST(ColorExtensions, HexCodesUseTruncatedBytes) {
    // 0.5 * 255 = 127.5 is cut to 127, or 7F; rounding would give 80.
    EXPECT_EQ(C::ToHexCode({1, 0.5f, 0, 1}), u"FF7F00FF");
    // Channels are clamped first, so 2 gives FF and -1 gives 00, while 0.999 * 255 = 254.7 is cut
    // to FE. NaN, in the next check, becomes 00.
    EXPECT_EQ(C::ToHexCode({2, -1, 0.999f, 0}), u"FF00FE00");
    EXPECT_EQ(C::ToHexCode({std::numeric_limits<float>::quiet_NaN(), 0.1f, 0.2f, 0.3f}),
              u"0019334C");
}

TEST(ColorExtensions, ColourFromHexText) {
    const Color fallback{0.2f, 0.4f, 0.6f, 0.8f};
    // The fallback's red byte is 0.2 * 255 = 51. Every "0x" and "#" is removed wherever it stands,
    // so "0x0x#00#0000" leaves six zeros. "0X00FF00" keeps all eight characters: "0X" fails and
    // gives 51, then 00, FF, and 00 as alpha.
    struct {
        std::u16string text;
        Color expected;
    } cases[] = {
        {u"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {u"0x00FF0080", {0, 1, 0, 128 / 255.0f}},
        {u"ff8000", {1, 128 / 255.0f, 0, 1}},
        {u"#FF80001", {1, 128 / 255.0f, 0, 1}},   // 7 digits: no alpha
        {u"#FF8000GG", {1, 128 / 255.0f, 0, 1}},  // unreadable alpha: 255
        {u"GG0000", {51 / 255.0f, 0, 0, 1}},      // the fallback's red byte
        {u"#FFF", fallback},                      // fewer than 6: the fallback
        {u"12345", fallback},
        {u"", fallback},
        {u"0x0x#00#0000", {0, 0, 0, 1}},
        {u" F0000", {15 / 255.0f, 0, 0, 1}},    // white space around a byte reads
        {u"0X00FF00", {51 / 255.0f, 0, 1, 0}},  // "0X" is no prefix: a pair that fails
    };
    for (const auto& c : cases) ExpectColor(C::ToColorFromHex(c.text, fallback), c.expected);
    ExpectColor(C::ToColorFromHex(u"zz0000"), {1, 0, 0, 1});  // white fallback
    ExpectColor(C::ToColorFromHex(u"#12"), Color::White());
}

TEST(ColorExtensions, TryParseByteReadsOneHexByte) {
    // White space around the digits and any number of leading zeros are accepted. Signs, prefixes,
    // inner spaces and values above FF give the default, here 9, which none of the readable cases
    // produces.
    struct {
        std::u16string text;
        int expected;
    } cases[] = {
        {u"FF", 255}, {u"ff", 255}, {u"0", 0},  {u" 7f\t", 127}, {u"000A", 10},
        {u"100", 9},  {u"", 9},     {u"  ", 9}, {u"-1", 9},      {u"0x1", 9},
        {u"1 2", 9},  {u"G", 9},    {u"+1", 9},
    };
    for (const auto& c : cases) EXPECT_EQ(C::TryParseByte(c.text, 9), c.expected);
}

}  // namespace
