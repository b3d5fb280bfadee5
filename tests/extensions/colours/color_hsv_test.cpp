#include "extensions/colours/color_hsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "extensions/colours/color_extensions.h"
#include "extensions/colours/gray_color.h"
#include "extensions/colours/transparent_color.h"
#include "support/color_expect.h"

using engine::Color;
using engine::Vector4;
using Extensions::ColorHSV;
using Extensions::GrayColor;
using Extensions::TransparentColor;

namespace {

using harness::ExpectColor;

std::vector<float> Hues(const std::vector<ColorHSV>& palette) {
    std::vector<float> hues;
    for (const ColorHSV& c : palette) hues.push_back(c.h);
    return hues;
}

void ExpectHues(const std::vector<ColorHSV>& palette, const std::vector<float>& expected) {
    std::vector<float> hues = Hues(palette);
    // A size mismatch ends this helper before the loop, which would otherwise index past the
    // shorter vector.
    ASSERT_EQ(hues.size(), expected.size());
    for (std::size_t k = 0; k < hues.size(); ++k) EXPECT_NEAR(hues[k], expected[k], 1e-6f) << k;
}

TEST(ColorHSV, ConstructorsAndConversionsRoundTrip) {
    ColorHSV fromColor(Color{1, 0.5f, 0, 0.25f});
    // Red is the largest channel and blue the smallest, so the hue is (0.5 - 0) / (1 - 0) / 6 =
    // 1/12.
    EXPECT_NEAR(fromColor.h, 1 / 12.0f, 1e-6f);
    EXPECT_EQ(fromColor.s, 1);
    EXPECT_EQ(fromColor.v, 1);
    EXPECT_EQ(fromColor.a, 0.25f);
    EXPECT_EQ(ColorHSV(0.1f, 0.2f, 0.3f).a, 1);
    ColorHSV converted = Color{0, 0, 1, 1};  // the conversion from a colour
    EXPECT_NEAR(converted.h, 2 / 3.0f, 1e-6f);

    // Grey and black have no hue of their own, and black also has a maximum of 0, yet both must
    // come back unchanged. The differing alphas show that alpha passes through untouched.
    const Color samples[] = {{0.2f, 0.4f, 0.6f, 0.5f},
                             {0.9f, 0.1f, 0.3f, 1},
                             {0.5f, 0.5f, 0.5f, 0},
                             {0, 0, 0, 1},
                             {1, 1, 0, 1},
                             {0.3f, 0.8f, 0.1f, 0.7f}};
    for (const Color& c : samples) {
        ExpectColor(ColorHSV(c).ToColor(), c);
        ExpectColor(static_cast<Color>(ColorHSV(c)), c);
    }
    EXPECT_EQ(static_cast<Vector4>(ColorHSV(0.1f, 0.2f, 0.3f, 0.4f)),
              Vector4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ColorHSV, ConversionToRgbWrapsHuesOutsideTheCircle) {
    // Only the fractional part of the hue counts. For -2.75 that is 0.25, which times 6 is 1.5:
    // halfway through the sector from yellow to green, hence (0.5, 1, 0). A NaN hue is expected to
    // behave like hue 0 and give red.
    struct {
        float h;
        Color expected;
    } cases[] = {
        {0, {1, 0, 0}},
        {1, {1, 0, 0}},
        {1 / 6.0f, {1, 1, 0}},
        {0.5f, {0, 1, 1}},
        {1.5f, {0, 1, 1}},
        {-0.5f, {0, 1, 1}},
        {-2.75f, {0.5f, 1, 0}},
        {2, {1, 0, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0}},
    };
    for (const auto& c : cases) ExpectColor(ColorHSV(c.h, 1, 1).ToColor(), c.expected, 1e-5f);
    // With saturation 0 the hue has no effect, and all three channels equal the value.
    ExpectColor(ColorHSV(0.3f, 0, 0.4f, 0.5f).ToColor(), {0.4f, 0.4f, 0.4f, 0.5f});
}

TEST(ColorHSV, IndexerReadsAndWritesTheFourFields) {
    ColorHSV c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(c[0], 0.1f);
    EXPECT_EQ(c[1], 0.2f);
    EXPECT_EQ(c[2], 0.3f);
    EXPECT_EQ(c[3], 0.4f);
    c[2] = 0.9f;
    EXPECT_EQ(c.v, 0.9f);
    // Reading through a const reference selects the const indexer, while the assignment further
    // down goes through the writable one, so both range checks are covered.
    const ColorHSV& constant = c;
    // These are the nearest indexes outside the valid range 0 to 3.
    for (int bad : {4, -1}) {
        try {
            (void)constant[bad];
            // Reached only when the read did not throw. It records a failure without leaving the
            // loop, so the other index is still tried.
            ADD_FAILURE() << bad;
        } catch (const engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
        EXPECT_THROW(c[bad] = 1, engine::ArgumentOutOfRangeException);
    }
}

TEST(ColorHSV, CopiesWithOneFieldAndHueOffsets) {
    ColorHSV c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(c.WithHue(0.5f), ColorHSV(0.5f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(c.WithSaturation(0.5f), ColorHSV(0.1f, 0.5f, 0.3f, 0.4f));
    EXPECT_EQ(c.WithValue(0.5f), ColorHSV(0.1f, 0.2f, 0.5f, 0.4f));
    EXPECT_EQ(c.WithAlpha(0.5f), ColorHSV(0.1f, 0.2f, 0.3f, 0.5f));
    // Offsets are in degrees: 72 / 360 = 0.2, and 0.9 + 0.2 = 1.1 wraps to 0.1. The negative
    // offset below wraps the other way, from -0.1 to 0.9.
    EXPECT_NEAR(ColorHSV(0.9f, 1, 1).OffsetHue(72).h, 0.1f, 1e-6f);
    EXPECT_NEAR(ColorHSV(0.25f, 1, 1).Complementary().h, 0.75f, 1e-6f);
    EXPECT_NEAR(ColorHSV(0.1f, 1, 1).OffsetHue(-72).h, 0.9f, 1e-6f);
    EXPECT_EQ(ColorHSV(0.5f, 1, 1).OffsetHue(180).h, 0);  // lands on 1, wrapped to 0
    EXPECT_EQ(ColorHSV(0.5f, 0.6f, 0.7f, 0.8f).OffsetHue(90).a, 0.8f);
}

TEST(ColorHSV, Palettes) {
    ColorHSV base(0.5f, 0.6f, 0.7f, 0.8f);
    // The analogous palette steps by 30 degrees, written here as a fraction of the circle.
    const float d = 30 / 360.0f;
    ExpectHues(base.GetAnalogousPalette(0, false), {0.5f});
    // The base colour comes first, then the hues below it, then those above. An odd count puts the
    // extra colour below: 3 gives two below and one above.
    ExpectHues(base.GetAnalogousPalette(3, false), {0.5f, 0.5f - d, 0.5f - 2 * d, 0.5f + d});
    // The flag appends the complement as the last entry: 0.5 + 0.5 = 1, wrapped to 0.
    ExpectHues(base.GetAnalogousPalette(4, true),
               {0.5f, 0.5f - d, 0.5f - 2 * d, 0.5f + d, 0.5f + 2 * d, 0});
    ExpectHues(base.GetAnalogousPalette(1, false), {0.5f, 0.5f - d});
    ExpectHues(base.GetTriadicPalette(false), {0.5f, 0.5f - 1 / 3.0f, 0.5f + 1 / 3.0f});
    ExpectHues(base.GetTriadicPalette(true), {0.5f, 0.5f - 1 / 3.0f, 0.5f + 1 / 3.0f, 0});
    // The offsets are 0, 60, 180 and 240 degrees. The last is 0.5 + 2/3 = 7/6, which wraps to 1/6.
    ExpectHues(base.GetTetradicPalette(), {0.5f, 0.5f + 1 / 6.0f, 0, 1 / 6.0f});
    for (const ColorHSV& c : base.GetAnalogousPalette(5, true)) {
        EXPECT_EQ(c.s, 0.6f);
        EXPECT_EQ(c.v, 0.7f);
        EXPECT_EQ(c.a, 0.8f);
    }
}

TEST(ColorHSV, BlendingTakesTheShorterWayRoundTheHueCircle) {
    // The hues 0.9 and 0.1 lie 0.2 apart across the wrap point but 0.8 apart the other way.
    ColorHSV a(0.9f, 0, 0.2f, 1);
    ColorHSV b(0.1f, 1, 0.6f, 0);
    ColorHSV middle = ColorHSV::LerpUnclamped(a, b, 0.5f);
    // Rounding may leave the middle hue just above 0 or just below 1, which are the same hue.
    // Adding 0.5 before the remainder brings both close to 0.5, so one comparison covers them.
    EXPECT_NEAR(std::fmod(middle.h + 0.5f, 1.0f), 0.5f, 1e-6f);  // 0, not 0.5
    EXPECT_FLOAT_EQ(middle.s, 0.5f);
    EXPECT_FLOAT_EQ(middle.v, 0.4f);
    EXPECT_FLOAT_EQ(middle.a, 0.5f);
    // Starting from 0.1 the short way runs downward: 0.1 - 0.25 * 0.2 = 0.05.
    EXPECT_NEAR(ColorHSV::LerpUnclamped(b, a, 0.25f).h, 0.05f, 1e-6f);
    EXPECT_NEAR(ColorHSV::LerpUnclamped(ColorHSV(0.2f, 0, 0), ColorHSV(0.4f, 0, 0), 0.5f).h, 0.3f,
                1e-6f);
    // Unclamped goes past the end; Lerp stops there.
    EXPECT_NEAR(ColorHSV::LerpUnclamped(ColorHSV(0.2f, 0, 0), ColorHSV(0.4f, 0, 0), 2).h, 0.6f,
                1e-6f);
    EXPECT_NEAR(ColorHSV::Lerp(ColorHSV(0.2f, 0, 0), ColorHSV(0.4f, 0, 0), 2).h, 0.4f, 1e-6f);
    // A factor of -1 is held at 0 and returns the start value 0.2; unclamped it would be 0.2 - 0.4
    // = -0.2.
    EXPECT_NEAR(ColorHSV::Lerp(a, b, -1).v, 0.2f, 1e-6f);
}

TEST(ColorHSV, HtmlStringsAndEquality) {
    ColorHSV orange(Color{1, 0.5f, 0, 0.5f});
    // Channels are truncated to bytes, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 7F.
    EXPECT_EQ(orange.ToHtmlStringRGB(), u"FF7F00");
    EXPECT_EQ(orange.ToHtmlStringRGBA(), u"FF7F007F");
    EXPECT_EQ(ColorHSV(0.1f, 0.2f, 0.3f, 0.4f), ColorHSV(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_NE(ColorHSV(0.1f, 0.2f, 0.3f, 0.4f), ColorHSV(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(GrayColor, GreyWithAlpha) {
    ExpectColor(GrayColor(0.5f), {0.5f, 0.5f, 0.5f, 1});
    ExpectColor(GrayColor(0.25f, 0.75f).ToColor(), {0.25f, 0.25f, 0.25f, 0.75f});
    EXPECT_EQ(static_cast<Vector4>(GrayColor(0.25f, 0.75f)), Vector4(0.25f, 0.25f, 0.25f, 0.75f));
    EXPECT_EQ(GrayColor(0.5f).WithValue(0.1f), GrayColor(0.1f, 1));
    EXPECT_EQ(GrayColor(0.5f).WithAlpha(0.1f), GrayColor(0.5f, 0.1f));
    EXPECT_NE(GrayColor(0.5f), GrayColor(0.5f, 0.9f));
    EXPECT_EQ(GrayColor(0.5f, 1).ToHtmlStringRGB(), u"7F7F7F");
    EXPECT_EQ(GrayColor(0.5f, 1).ToHtmlStringRGBA(), u"7F7F7FFF");
}

TEST(TransparentColor, AlwaysClear) {
    ExpectColor(TransparentColor{}, {0, 0, 0, 0});
    EXPECT_EQ(static_cast<Vector4>(TransparentColor{}), Vector4());
    EXPECT_EQ(TransparentColor{}.ToString(), u"Transparent");
    EXPECT_EQ(TransparentColor{}.ToHtmlStringRGB(), u"000000");
    EXPECT_EQ(TransparentColor{}.ToHtmlStringRGBA(), u"00000000");
    EXPECT_EQ(TransparentColor{}, TransparentColor{});
}

// The texts follow the current culture, as the platform's composite formatting does.
class ColourTexts : public ::testing::Test {
  protected:
    // Runs even after a failed assertion, so a culture set by one test can't change the texts in
    // the next.
    void TearDown() override { engine::Culture::ResetCurrent(); }
};

TEST_F(ColourTexts, ThreeDecimalsEach) {
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    EXPECT_EQ(ColorHSV(0.5f, 0.25f, 1, 0.12345f).ToString(), u"HSVA(0.500, 0.250, 1.000, 0.123)");
    // Here the decimals are rounded: 0.9996 prints as 1.000.
    EXPECT_EQ(GrayColor(0.5f, 0.9996f).ToString(), u"Gray(0.500, 1.000)");
    EXPECT_EQ(GrayColor(-0.25f).ToString(), u"Gray(-0.250, 1.000)");
    EXPECT_EQ(GrayColor(1234.5f).ToString(), u"Gray(1234.500, 1.000)");
}

TEST_F(ColourTexts, CurrentCultureDecimalSeparator) {
    engine::Culture::SetCurrent(engine::Culture::FromName("de-DE"));
    // The culture changes only the decimal mark; the comma and space between the fields are fixed
    // text.
    EXPECT_EQ(ColorHSV(0.5f, 0.25f, 1, 0).ToString(), u"HSVA(0,500, 0,250, 1,000, 0,000)");
    EXPECT_EQ(GrayColor(0.125f, 1).ToString(), u"Gray(0,125, 1,000)");
    EXPECT_EQ(TransparentColor{}.ToString(), u"Transparent");
}

}  // namespace
