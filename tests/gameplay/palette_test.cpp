#include <gtest/gtest.h>

#include "gameplay/gameplay_helper.h"

TEST(Palette, ColoursNamesAndOutOfRangeValues) {
    EXPECT_EQ(GameplayHelper::GetColor(BlockColor::Salmon), (engine::Color{1, 0.5f, 0.3333f, 1}));
    EXPECT_EQ(GameplayHelper::GetColor(BlockColor::Blue), (engine::Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(GameplayHelper::GetColor(BlockColor::Yellow),
              (engine::Color{1, 235.0f / 255, 4.0f / 255, 1}));
    EXPECT_EQ(GameplayHelper::GetColor(static_cast<BlockColor>(16)), engine::Color::Black());
    EXPECT_EQ(GameplayHelper::GetColor(static_cast<BlockColor>(-1)), engine::Color::Black());
    EXPECT_EQ(BlockColorName(BlockColor::DarkGreen), "DarkGreen");
    EXPECT_EQ(ParseBlockColor("NavyBlue"), BlockColor::NavyBlue);
    EXPECT_FALSE(ParseBlockColor("navyblue").has_value());
    EXPECT_EQ(GameplayHelper::layerSeparation, 5.0f);
}
