#include "app/auto_player.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/ui/rect_transform.h"
#include "interface/panels/win_panel.h"
#include "support/game_harness.h"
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
    harness::MakeHole(shaft.Slot(0, 4));                     // under the ball: a boost, not death
    harness::MakeDeadly(shaft.Slot(0, 7), BlockColor::Red);  // x = 9
    harness::MakeDeadly(shaft.Slot(0, 2), BlockColor::Red);  // x = -6
    Player& ball = shaft.player();
    ball.transform().SetPosition({0, -30, 0});
    ball.verticalSpeed = -0.2f;
    EXPECT_FLOAT_EQ(rowfall::AutoPlayer::PlanShift(ball, shaft.generator(), true), 6.0f);
}

namespace {

// One frame: what the player does, reaching the screen only when asked to.
rowfall::AutoPlayer::Finger Frame(rowfall::AutoPlayer& player, harness::Shaft& shaft, bool touch) {
    const rowfall::AutoPlayer::Finger f = player.Think(shaft.world);
    if (touch) shaft.Touch(f);
    shaft.world.Step();
    return f;
}

// Where the player puts its finger down within the frames, if it does; nothing reaches the
// screen, so what it looks at stays there.
std::optional<engine::Vector2> NextPress(rowfall::AutoPlayer& player, harness::Shaft& shaft,
                                         int frames) {
    for (int i = 0; i < frames; ++i) {
        const rowfall::AutoPlayer::Finger f = Frame(player, shaft, false);
        if (f.action == rowfall::AutoPlayer::Action::Down) return f.position;
    }
    return std::nullopt;
}

// The object named name at or below root (inactive ones too).
engine::GameObject* Named(const engine::GameObject& root, std::string_view name) {
    for (engine::RectTransform* r : root.GetComponentsInChildren<engine::RectTransform>(true)) {
        if (r->gameObject().Name() == name) return &r->gameObject();
    }
    return nullptr;
}

}  // namespace

// The player keeps what it found on the screen from frame to frame; what it presses must still
// be what the screen shows now: a button renamed, deactivated or replaced is seen at once.
TEST(AutoPlayer, PressesWhatTheScreenShowsNowNotWhatItSawBefore) {
    harness::Game game;
    game.StartPlaying();
    harness::Shaft& shaft = game.shaft;
    rowfall::AutoPlayer player;
    for (int i = 0; i < 4000 && !game.Panel<WinPanel>(); ++i) Frame(player, shaft, true);
    WinPanel* won = game.Panel<WinPanel>();
    ASSERT_NE(won, nullptr) << "level 1 not completed";
    const std::optional<engine::Vector2> first = NextPress(player, shaft, 120);
    ASSERT_TRUE(first.has_value());

    engine::GameObject* next = Named(won->gameObject(), "NextButton");
    ASSERT_NE(next, nullptr);
    next->SetName("Elsewhere");
    EXPECT_FALSE(NextPress(player, shaft, 60)) << "pressed a button no longer named NextButton";
    next->SetName("NextButton");
    EXPECT_TRUE(NextPress(player, shaft, 60));
    next->SetActive(false);
    EXPECT_FALSE(NextPress(player, shaft, 60)) << "pressed a hidden button";
    next->SetActive(true);

    // A new panel in the old one's place, its button moved: pressed where it is now.
    shaft.world.DestroyImmediate(won->gameObject());
    WinPanel* again = game.canvas().ShowPanel<WinPanel>();
    ASSERT_NE(again, nullptr);
    engine::GameObject* moved = Named(again->gameObject(), "NextButton");
    ASSERT_NE(moved, nullptr);
    moved->GetComponent<engine::RectTransform>()->anchoredPosition += engine::Vector2{0, 200};
    const std::optional<engine::Vector2> second = NextPress(player, shaft, 120);
    ASSERT_TRUE(second.has_value());
    EXPECT_FLOAT_EQ(second->x, first->x);
    EXPECT_GT(second->y, first->y + 100);
}
