// A frame of headless play in steady state makes no heap allocation: the built-in player plays
// long levels, and every allocation made inside World::Step over 600 frames is counted. Steady
// means the ball, the rows, the camera, the routines and the physics going on as usual; a frame
// in which the game reacts to a contact or to one of the ball's events (a block turning deadly
// gets a material of its own, the HUD writes a new text) is left out: that is the game's doing.
#include <gtest/gtest.h>

#include <memory>

#include "app/auto_player.h"
#include "engine/physics/physics_world.h"
#include "gameplay/gameplay_manager.h"
#include "support/allocation_counter.h"
#include "support/game_harness.h"

// A count of zero below means something only if the counter sees an allocation at all. The
// pointers escape, so that the compiler may not leave the allocations out.
namespace {
int* volatile gEscaped = nullptr;
}  // namespace

TEST(SteadyFrame, TheCounterCountsWhileOnOnly) {
    test_support::allocations::Start();
    auto counted = std::make_unique<int>(1);
    gEscaped = counted.get();
    test_support::allocations::Stop();
    auto uncounted = std::make_unique<int>(2);
    gEscaped = uncounted.get();
    EXPECT_EQ(test_support::allocations::Count(), 1);
}

// Levels 61 and 98 slide their rows into cells of the broad phase they never covered before
// (the grid once made a cell, and its list, for each); level 99 has the most rows.
class SteadyPlay : public ::testing::TestWithParam<int> {};

TEST_P(SteadyPlay, HeadlessPlayAllocatesNothing) {
    harness::Game::Options options;
    options.stored = {{"currentLevel", GetParam()}, {"maximumLevel", GetParam()}};
    harness::Game game(options);
    game.StartPlaying();
    harness::Shaft& shaft = game.shaft;
    rowfall::AutoPlayer player;
    auto frame = [&](bool count) {
        rowfall::AutoPlayer::Finger f = player.Think(shaft.world);
        shaft.Touch(f);
        if (count) test_support::allocations::Start();
        shaft.world.Step();
        test_support::allocations::Stop();
    };
    for (int i = 0; i < 300; ++i) frame(false);  // the level is laid out and in play
    const int level = GameplayManager::currentLevel;
    auto& physics = shaft.world.GetSystem<engine::PhysicsWorld>();
    long steadyAllocations = 0, eventAllocations = 0;
    int steadyFrames = 0;
    for (int i = 0; i < 600; ++i) {
        const std::size_t events = shaft.events.size();
        const int row = shaft.player().CurrentRow();
        const std::uint64_t contacts = physics.deliveredCount();
        frame(true);
        const bool steady = shaft.events.size() == events && shaft.player().CurrentRow() == row &&
                            physics.deliveredCount() == contacts;
        (steady ? steadyAllocations : eventAllocations) += test_support::allocations::Count();
        steadyFrames += steady ? 1 : 0;
    }
    EXPECT_EQ(steadyAllocations, 0) << "over " << steadyFrames << " steady frames";
    EXPECT_GT(steadyFrames, 400);
    EXPECT_EQ(GameplayManager::currentLevel, level);  // frames of play, not of a level change
    RecordProperty("allocationsInEventFrames", static_cast<int>(eventAllocations));
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyPlay, ::testing::Values(60, 97, 98));
