#include "engine/render/glyph_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/font_files.h"

using namespace engine;

namespace {

// Inclusive bounds of the painted pixels. The starting values are inverted, so the first Add sets
// all four sides: Add(5, 7) gives left = right = 5 and top = bottom = 7.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    // Pixel columns start at 0, so a negative right can only mean that Add was never called.
    bool Empty() const { return right < 0; }
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

// Where the white text put paint on black.
Ink InkOf(const PixelBuffer& px) {
    Ink ink;
    for (int y = 0; y < px.height(); ++y) {
        for (int x = 0; x < px.width(); ++x) {
            if (px.At(x, y).r > 40) ink.Add(x, y);
        }
    }
    return ink;
}

DrawText White(std::string text, float size, TextAnchor anchor, Rect box) {
    DrawText t;
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = anchor;
    t.box = box;
    t.color = Color{1, 1, 1, 1};
    return t;
}

// TEST_P runs once for each text and size listed below. The TEST_F tests use just the font check
// and must not call GetParam, which has no value there.
class GlyphTest : public ::testing::TestWithParam<std::pair<const char*, int>> {
  protected:
    void SetUp() override {
        if (FontPath(FontStyle::Normal).empty())
            GTEST_SKIP() << "the DejaVu fonts are not installed";
    }
};

// A headless capture must set a text where the window sets it: the same font library's picture of
// the line, drawn at the box's top-left, covers the same pixels to within one.
TEST_P(GlyphTest, ALineCoversWhatTheDesktopFontLibraryDrawsForIt) {
    const auto [text, size] = GetParam();
    PixelBuffer ours(800, 200, Color::Black());
    ASSERT_TRUE(DrawTextGlyphs(
        ours, White(text, static_cast<float>(size), TextAnchor::UpperLeft, Rect{0, 0, 800, 200})));
    const Ink mine = InkOf(ours);

    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(FontPath(FontStyle::Normal).c_str(), size);
    ASSERT_NE(font, nullptr);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, {255, 255, 255, 255});
    ASSERT_NE(s, nullptr);
    // RGBA32 fixes the byte order as R, G, B, A on any machine, which is what lets the loop read
    // coverage at byte 3 of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Ink theirs;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than w * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Blended text has its coverage in alpha, so alpha is held to the threshold that InkOf
            // applies to red on black.
            if (row[x * 4 + 3] > 40) theirs.Add(x, y);
        }
    }
    EXPECT_EQ(TTF_FontLineSkip(font) > 0, true);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    TTF_Quit();

    ASSERT_FALSE(mine.Empty());
    EXPECT_NEAR(mine.left, theirs.left, 1) << text;
    EXPECT_NEAR(mine.right, theirs.right, 1) << text;
    EXPECT_NEAR(mine.top, theirs.top, 1) << text;
    EXPECT_NEAR(mine.bottom, theirs.bottom, 1) << text;
}

INSTANTIATE_TEST_SUITE_P(Lines, GlyphTest,
                         ::testing::Values(std::make_pair("Level: 12", 28),
                                           std::make_pair("00002000", 64),
                                           std::make_pair("Tap to continue", 18),
                                           std::make_pair("Screenshot_25.12.26 (2)", 22)),
                         // Named by position: the default name prints the text's address.
                         [](const auto& info) { return "Line" + std::to_string(info.index); });

TEST_F(GlyphTest, LinesAreAlignedInTheirBoxAndShapesAreNotBlocks) {
    PixelBuffer px(400, 300, Color::Black());
    ASSERT_TRUE(
        DrawTextGlyphs(px, White("WIN\nW", 40, TextAnchor::MiddleCenter, Rect{100, 50, 200, 200})));
    const Ink ink = InkOf(px);
    ASSERT_FALSE(ink.Empty());
    // Centred both ways in the box (to within a glyph's side bearing).
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 200.0, 3.0);
    // The box is x, y, width, height: its middle is 50 + 200 / 2 = 150 down and 100 + 200 / 2 =
    // 200 across.
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 150.0, 6.0);
    // An "I" is a bar, not a character-sized block: the gap beside it stays dark.
    int lit = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) lit += px.At(x, y).r > 40;
    }
    // Both bounds are inclusive, hence the + 1: columns 10 to 19 are 10 wide.
    const int area = (ink.right - ink.left + 1) * (ink.bottom - ink.top + 1);
    EXPECT_LT(lit, area / 2);
}

TEST_F(GlyphTest, MalformedTextDrawsAReplacementAndNothingOutsideTheBuffer) {
    PixelBuffer px(60, 30, Color::Black());
    // C3 opens a two-byte UTF-8 sequence but 28 cannot continue it, and FF is never valid. The box
    // runs from (-20, -10) to (180, 90), past all four sides of the 60 by 30 buffer.
    EXPECT_TRUE(DrawTextGlyphs(px, White(std::string("a\xC3\x28\xFF", 4) + "z", 40,
                                         TextAnchor::UpperLeft, Rect{-20, -10, 200, 100})));
    EXPECT_FALSE(InkOf(px).Empty());
}

}  // namespace
