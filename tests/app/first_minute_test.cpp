// The first minute of a new player, on the shipped levels in a fresh data folder: what the game
// teaches before it can kill, the rating prompt holding play, and a headless game that never
// synthesises a sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/auto_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "gameplay/block_row.h"
#include "gameplay/level_loader.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "support/game_harness.h"

namespace {

using rowfall::AutoPlayer;

// What happened when, in frames from the start, as a new player would meet it.
struct FirstMinute {
    std::optional<int> swipeHint, colourHint, firstDeath, firstColourBounce;
    int levelOneFrames = 0;
    bool leftRowZero = false;
};

FirstMinute Play(harness::Game& game, AutoPlayer& player, int frames) {
    FirstMinute seen;
    harness::Shaft& shaft = game.shaft;
    for (int frame = 0; frame < frames && GameplayManager::currentLevel == 0; ++frame) {
        const std::size_t before = shaft.events.size();
        shaft.Touch(player.Think(shaft.world));
        shaft.world.Step();
        ++seen.levelOneFrames;
        if (!seen.swipeHint && game.Panel<SwipeTutorialPanel>()) seen.swipeHint = frame;
        if (!seen.colourHint && game.Panel<GameplayTutorialPanel>()) seen.colourHint = frame;
        for (std::size_t i = before; i < shaft.events.size(); ++i) {
            if (!seen.firstDeath && shaft.events[i] == "Death") seen.firstDeath = frame;
            if (!seen.firstColourBounce && shaft.events[i] == "BlockColorChange")
                seen.firstColourBounce = frame;
        }
        if (shaft.player().CurrentRow() > 0) seen.leftRowZero = true;
    }
    return seen;
}

// The first level's own layout: the block under the ball's start is there, nothing in the level
// is deadly before the ball has bounced on it, and a hole lies right beside the first block.
TEST(FirstMinute, TheFirstLevelKeepsTheFirstBlockAndPlacesNothingDeadly) {
    harness::Shaft shaft;
    const LevelSet levels =
        LevelLoader::LoadLevelSet(std::filesystem::path(ROWFALL_ASSETS_DIR) / "levels");
    const LevelDefinition& first = levels.levelDefinitions.front();
    EXPECT_EQ(first.deadlyBlocksChancePerRow, 0.0f);
    EXPECT_EQ(first.emptyRowCount, 0);
    shaft.Generate(first);
    const Block& start = shaft.Slot(0, 4);
    EXPECT_TRUE(start.IsSolid());
    EXPECT_TRUE(start.IsSafe());
    EXPECT_TRUE(!shaft.Slot(0, 3).IsSolid() || !shaft.Slot(0, 5).IsSolid());
    for (int row = 0; row < first.rowCount; ++row) {
        for (int slot = 0; slot < 10; ++slot) EXPECT_FALSE(shaft.Slot(row, slot).IsDeadly());
    }
    // The next levels bring the deadly blocks in gently.
    EXPECT_GT(levels.levelDefinitions[1].deadlyBlocksChancePerRow, 0.0f);
    EXPECT_LT(levels.levelDefinitions[1].deadlyBlocksChancePerRow,
              levels.levelDefinitions[2].deadlyBlocksChancePerRow);
    EXPECT_LE(levels.levelDefinitions[2].deadlyBlocksChancePerRow,
              levels.levelDefinitions[3].deadlyBlocksChancePerRow);
}

// A player who never drags: the swipe hint comes at the first bounce, and nothing kills while
// the ball waits on the first row for the swipe.
TEST(FirstMinute, APlayerWhoDoesNothingIsTaughtToSwipeAndNeverDies) {
    harness::Game game;
    AutoPlayer idle(0.0f, 1);
    const float startX = game.shaft.RowOffset(0);
    const FirstMinute seen = Play(game, idle, 3600);
    ASSERT_TRUE(seen.swipeHint.has_value());
    EXPECT_LT(*seen.swipeHint, 600);  // within the first ten seconds, logo and countdown included
    EXPECT_FALSE(seen.firstDeath.has_value());
    EXPECT_FALSE(seen.leftRowZero);
    EXPECT_FLOAT_EQ(game.shaft.RowOffset(0), startX);  // never dragged
    EXPECT_EQ(game.shaft.player().CurrentRow(), 0);
}

// Players who drag and make mistakes: whatever they do, the colour hint comes before the first
// death, since the first level's only deadly blocks are those the ball has bounced on.
TEST(FirstMinute, TheColourHintComesBeforeAnyDeathOnTheFirstLevel) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        harness::Game game;
        AutoPlayer clumsy(0.3f, seed);
        const FirstMinute seen = Play(game, clumsy, 9000);
        ASSERT_TRUE(seen.swipeHint.has_value()) << seed;
        ASSERT_TRUE(seen.firstColourBounce.has_value()) << seed;
        ASSERT_TRUE(seen.colourHint.has_value()) << seed;
        // Together when the first landing, after an early drag, is already a colour bounce.
        EXPECT_LE(*seen.swipeHint, *seen.colourHint) << seed;
        if (seen.firstDeath) {
            EXPECT_LT(*seen.colourHint, *seen.firstDeath) << seed;
        }
    }
}

// A restart that brings the rating prompt: play holds while it is open (the ball stays where it
// is, even when a pause opens and closes over it), and goes on once it is answered.
TEST(FirstMinute, TheRatingPromptHoldsPlayUntilItIsAnswered) {
    harness::Game game;
    game.StartPlaying();
    harness::Shaft& shaft = game.shaft;
    GameplayManager::lastRateMeAskTime = -1000;  // long enough ago: the next load asks
    shaft.world.LoadScene(0);                    // a restart
    shaft.Step(2);
    RateMePanel* prompt = game.Panel<RateMePanel>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsHoldingPlay());
    const float y = shaft.player().transform().position().y;
    shaft.Step(240);
    EXPECT_EQ(shaft.world.time().timeScale(), 0.0f);
    EXPECT_EQ(shaft.player().transform().position().y, y);

    // A pause on top (a lost focus) and its resume do not free play behind the prompt, and the
    // prompt comes back on top.
    game.manager().OnPauseButtonPressed();
    shaft.Step(2);
    PausePanel* pause = game.Panel<PausePanel>();
    ASSERT_NE(pause, nullptr);
    pause->Hide();
    shaft.Step(60);
    EXPECT_EQ(shaft.world.time().timeScale(), 0.0f);
    EXPECT_EQ(shaft.player().transform().position().y, y);
    const engine::Transform& holder = *game.canvas().panelHolder.Get();
    ASSERT_EQ(game.Panel<RateMePanel>(), prompt);
    EXPECT_EQ(prompt->transform().GetSiblingIndex(), holder.childCount() - 1);

    ASSERT_TRUE(shaft.TapIn(prompt->gameObject(), "CancelButton"));
    shaft.Step(2);
    EXPECT_EQ(game.Panel<RateMePanel>(), nullptr);
    EXPECT_EQ(shaft.world.time().timeScale(), 1.0f);
    shaft.Step(30);
    EXPECT_NE(shaft.player().transform().position().y, y);
}

// Sounds are made only for an output that plays them: a headless game makes none.
TEST(FirstMinute, AHeadlessGameSynthesisesNoSound) {
    const std::size_t before = engine::AudioClip::SynthesisCount();
    harness::Game game;
    AutoPlayer player(1.0f, 1);
    Play(game, player, 1800);
    EXPECT_GT(game.shaft.world.GetSystem<engine::AudioSystem>().totalPlays(), 0u);
    EXPECT_EQ(engine::AudioClip::SynthesisCount(), before);
}

}  // namespace
