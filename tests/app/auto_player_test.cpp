#include "app/auto_player.h"

#include <gtest/gtest.h>

#include "support/shaft_harness.h"

using harness::Shaft;

TEST(AutoPlayer, AimsForTheNearestHoleAndHoldsStillWhenLanding) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(3));
    for (int slot = 0; slot < 10; ++slot) harness::MakeBlack(shaft.Slot(0, slot), true);
    harness::MakeHole(shaft.Slot(0, 6));  // x = 6
    harness::MakeHole(shaft.Slot(0, 1));  // x = -9
    Player& ball = shaft.player();
    ball.transform().SetPosition({0, -30, 0});
    ball.verticalSpeed = -0.2f;
    EXPECT_FLOAT_EQ(rowfall::AutoPlayer::PlanShift(ball, shaft.generator()), -6.0f);

    // Any hole beats a black block, however far; a deadly block is never chosen.
    harness::MakeBlack(shaft.Slot(0, 6), true);
    harness::MakeDeadly(shaft.Slot(0, 4), BlockColor::Red);  // under the ball now
    EXPECT_FLOAT_EQ(rowfall::AutoPlayer::PlanShift(ball, shaft.generator()), 9.0f);

    // Just above the row and falling: moving now could only slide a worse slot under the ball.
    ball.transform().SetPosition({0, -39.5f + 1.0f, 0});
    EXPECT_FLOAT_EQ(rowfall::AutoPlayer::PlanShift(ball, shaft.generator()), 0.0f);
}

TEST(AutoPlayer, ARecklessPlayerSteersOntoTheNearestDeadlyBlock) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(3));
    for (int slot = 0; slot < 10; ++slot) harness::MakeBlack(shaft.Slot(0, slot), true);
    harness::MakeHole(shaft.Slot(0, 4));                      // under the ball: a boost, not death
    harness::MakeDeadly(shaft.Slot(0, 7), BlockColor::Red);   // x = 9
    harness::MakeDeadly(shaft.Slot(0, 2), BlockColor::Red);   // x = -6
    Player& ball = shaft.player();
    ball.transform().SetPosition({0, -30, 0});
    ball.verticalSpeed = -0.2f;
    EXPECT_FLOAT_EQ(rowfall::AutoPlayer::PlanShift(ball, shaft.generator(), true), 6.0f);
}
