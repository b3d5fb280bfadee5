/*
 * Pins the block palette as a table of sixteen rows, checking for each colour its integer value,
 * its RGBA from GetColor and its name in both directions. A second test covers input outside the
 * table: values just past either end, and a name in the wrong case.
 */
#include <gtest/gtest.h>

#include "gameplay/gameplay_helper.h"

TEST(Palette, EveryColourAndItsName) {
    const struct {
        BlockColor color;
        const char* name;
        engine::Color rgba;
    } table[] = {
        {BlockColor::White, "White", {1, 1, 1, 1}},
        {BlockColor::Pink, "Pink", {1, 0.5f, 0.7f, 1}},
        {BlockColor::Red, "Red", {1, 0, 0, 1}},
        {BlockColor::Orange, "Orange", {1, 0.5f, 0, 1}},
        {BlockColor::Yellow, "Yellow", {1, 235.0f / 255, 4.0f / 255, 1}},
        {BlockColor::Green, "Green", {0.25f, 1, 0, 1}},
        {BlockColor::DarkGreen, "DarkGreen", {0, 0.5f, 0, 1}},
        {BlockColor::Cyan, "Cyan", {0, 1, 1, 1}},
        {BlockColor::Blue, "Blue", {0, 0.5f, 1, 1}},
        {BlockColor::NavyBlue, "NavyBlue", {0, 0, 1, 1}},
        {BlockColor::Magenta, "Magenta", {1, 0, 1, 1}},
        {BlockColor::Purple, "Purple", {0.5f, 0, 1, 1}},
        {BlockColor::Aquamarine, "Aquamarine", {0.25f, 0.75f, 0.5f, 1}},
        {BlockColor::Salmon, "Salmon", {1, 0.5f, 0.3333f, 1}},
        {BlockColor::Grass, "Grass", {0.5f, 0.75f, 0.25f, 1}},
        {BlockColor::Black, "Black", {0, 0, 0, 1}},
    };
    // The index doubles as the expected enum value, so the rows have to stay in enum order. The
    // bound is written out, so a row added to the table goes unchecked until 16 is raised with it.
    for (int i = 0; i < 16; ++i) {
        const auto& row = table[i];
        EXPECT_EQ(static_cast<int>(row.color), i);
        EXPECT_EQ(GameplayHelper::GetColor(row.color), row.rgba) << row.name;
        EXPECT_EQ(BlockColorName(row.color), row.name);
        EXPECT_EQ(ParseBlockColor(row.name), row.color);
    }
}

TEST(Palette, OutOfRangeValuesAndUnknownNames) {
    EXPECT_EQ(GameplayHelper::GetColor(static_cast<BlockColor>(16)), engine::Color::Black());
    EXPECT_EQ(GameplayHelper::GetColor(static_cast<BlockColor>(-1)), engine::Color::Black());
    EXPECT_EQ(BlockColorName(static_cast<BlockColor>(16)), "");
    // Parsing is case sensitive: "NavyBlue" is found above, while the same letters in lower case
    // give an empty optional.
    EXPECT_FALSE(ParseBlockColor("navyblue").has_value());
    EXPECT_EQ(GameplayHelper::layerSeparation, 5.0f);
}
