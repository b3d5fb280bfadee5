#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/renderer.h"
#include "gameplay/shaft_geometry.h"
#include "support/shaft_harness.h"

using harness::Shaft;

TEST(Scenario, BallFallsOntoRowZeroAndBouncesAboutTwoAndAHalfUnits) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(4));
    ASSERT_TRUE(shaft.StepUntilEvent("Bounce", 600));
    float y = shaft.player().transform().position().y;
    EXPECT_NEAR(y, -40 + 0.5f + 0.6f, 0.05f);  // resting on the block's top face
    float top = y;
    shaft.StepUntil(
        [&] {
            top = std::max(top, shaft.player().transform().position().y);
            return shaft.player().verticalSpeed < 0;
        },
        200);
    EXPECT_NEAR(top - y, 2.5f, 0.4f);
}

// Drives the ball through every kind of contact with scripted drags: a bounce on the safe first
// row, a boost through its hole, a colour bounce, five holes in a row, a hard hit that breaks a
// row, a death, a continue, and the win on the goal.
TEST(Scenario, ScriptedDragsThroughEveryEventInOrder) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(8, "Scenario"));
    for (int row = 0; row < 8; ++row) {
        for (int slot = 0; slot < 10; ++slot) harness::MakeBlack(shaft.Slot(row, slot), row == 0);
    }
    harness::MakeHole(shaft.Slot(0, 3));
    harness::MakeHole(shaft.Slot(1, 4));
    for (int row = 2; row <= 5; ++row) harness::MakeHole(shaft.Slot(row, 4));
    harness::MakeDeadly(shaft.Slot(7, 4), BlockColor::Red);
    harness::MakeHole(shaft.Slot(7, 3));
    shaft.player().SetColor(BlockColor::Cyan);

    ASSERT_TRUE(shaft.StepUntilEvent("Bounce", 600));  // row 0, slot 4: safe, no colour change
    EXPECT_NEAR(shaft.ShiftRowsBy(3), 3.0f, 0.3f);     // slot 3, a hole, under the ball
    ASSERT_TRUE(shaft.StepUntilEvent("BlockColorChange", 300));  // row 1, slot 3
    Block& colourBlock = shaft.Slot(1, 3);
    EXPECT_NEAR(shaft.ShiftRowsBy(-3), -3.0f, 0.3f);  // back to slot 4: five holes
    EXPECT_TRUE(colourBlock.IsDeadly());              // it turned as the ball left it
    EXPECT_EQ(colourBlock.Color(), BlockColor::Cyan);
    ASSERT_TRUE(shaft.StepUntilEvent("HitHard", 600));  // row 6 breaks
    EXPECT_TRUE(shaft.generator().blockRows[6]->blocks.empty());
    ASSERT_TRUE(shaft.StepUntilEvent("Death", 600));  // row 7, slot 4
    EXPECT_TRUE(shaft.player().isDead);
    EXPECT_EQ(shaft.player().CurrentRow(), 7);

    // The continue: the row under the ball turns safe and the ball comes back.
    shaft.generator().MakeRowSafe(shaft.player().CurrentRow());
    shaft.player().Resurrect(0.5f);
    ASSERT_TRUE(shaft.StepUntilEvent("Bounce", 300));
    EXPECT_NEAR(shaft.ShiftRowsBy(3), 3.0f, 0.3f);  // row 7's hole
    ASSERT_TRUE(shaft.StepUntilEvent("Win", 600));

    const std::vector<std::string> expected = {
        "Bounce", "Boost",   "Bounce", "BlockColorChange", "Boost", "Boost", "Boost", "Boost",
        "Boost",  "HitHard", "Death",  "Bounce",           "Boost", "Win"};
    EXPECT_EQ(shaft.events, expected);
    EXPECT_TRUE(shaft.player().isWin);
}

// The ball falls through row 0's start slot onto row 1, arranged by the test.
class FallOntoRowOne : public ::testing::Test {
  protected:
    void SetUp() override {
        shaft.Generate(harness::PlainLevel(3, "Fall"));
        for (int slot = 0; slot < 10; ++slot) {
            harness::MakeHole(shaft.Slot(0, slot));
            harness::MakeDeadly(shaft.Slot(1, slot), BlockColor::Red);
        }
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(shaft.events.begin(), shaft.events.end(), event));
    }
    Shaft shaft;
};

TEST_F(FallOntoRowOne, ARowMadeSafeCarriesTheBallAndKeepsItsLook) {
    shaft.generator().MakeRowSafe(1);
    ASSERT_TRUE(shaft.StepUntilEvent("Bounce", 600));
    Block& landed = *shaft.BlockUnderBall(1);
    shaft.Step(60);  // up and away from it
    EXPECT_EQ(Count("Death"), 0);
    EXPECT_EQ(Count("BlockColorChange"), 0);
    EXPECT_FALSE(landed.IsDeadly());
    auto* renderer = landed.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->material().GetColor("_Color"), landed.blackMaterial->GetColor("_Color"));
}

TEST_F(FallOntoRowOne, ALandingOnTheSeamOfTwoDeadlyBlocksDiesOnce) {
    // Every block half a slot to the left: the ball's line runs along the seam of slots 4 and 5.
    for (int row = 0; row < 2; ++row) {
        for (int slot = 0; slot < 10; ++slot) {
            shaft.Slot(row, slot).transform().Translate({-ShaftGeometry::kSlotWidth / 2, 0, 0});
        }
    }
    ASSERT_TRUE(shaft.StepUntilEvent("Death", 600));
    shaft.Step(30);
    EXPECT_EQ(Count("Death"), 1);
    EXPECT_TRUE(shaft.player().isDead);
}

#include "services/tessel_unit.h"
#include "support/game_harness.h"

// A reload (the retry path) rebuilds the shaft and the controller; the first service unit
// survives and the copy the new scene brings removes itself.
TEST(PlayFlow, ASceneReloadRebuildsTheShaftAndKeepsOneServiceUnit) {
    {
        harness::Game game;
        Shaft& shaft = game.shaft;
        shaft.Step(2);
        engine::Handle<TesselEntity::TesselUnit> first(
            shaft.world.FindObjectOfType<TesselEntity::TesselUnit>());
        engine::Handle<GameplayManager> oldPlay(&game.manager());
        ASSERT_TRUE(first);
        shaft.world.LoadScene(0);
        shaft.Step(3);
        EXPECT_FALSE(oldPlay);
        EXPECT_NE(&game.manager(), nullptr);
        auto units = shaft.world.FindObjectsOfType<TesselEntity::TesselUnit>(true);
        ASSERT_EQ(units.size(), 1u);
        EXPECT_EQ(units[0], first.Get());
        EXPECT_FALSE(shaft.generator().blockRows.empty());
    }
}
