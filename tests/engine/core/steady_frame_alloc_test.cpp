// A frame of headless play in steady state makes no heap allocation: the built-in player plays
// long levels, and every allocation made inside World::Step over 600 frames is counted. Steady
// means the ball, the rows, the camera, the routines and the physics going on as usual; a frame
// in which the game reacts to a contact or to one of the ball's events (a block turning deadly
// gets a material of its own, the HUD writes a new text) is left out: that is the game's doing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/auto_player.h"
#include "engine/input/input_frame.h"
#include "engine/physics/physics_world.h"
#include "gameplay/gameplay_manager.h"
#include "support/game_harness.h"

namespace {

// Only allocations made while counting is on are counted, on the thread that runs the frame;
// the test's own driving is not, nor a thread of the program's own (saves reach the disk on one).
long gAllocations = 0;
thread_local bool gCounting = false;

}  // namespace

namespace {
void* Allocate(std::size_t n) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form goes through the counter (and the sanitizer's malloc and free).
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// Levels 61 and 98 slide their rows into cells of the broad phase they never covered before
// (the grid once made a cell, and its list, for each); level 99 has the most rows.
class SteadyFrame : public ::testing::TestWithParam<int> {};

TEST_P(SteadyFrame, HeadlessPlayAllocatesNothing) {
    harness::Game::Options options;
    options.stored = {{"currentLevel", GetParam()}, {"maximumLevel", GetParam()}};
    harness::Game game(options);
    game.StartPlaying();
    harness::Shaft& shaft = game.shaft;
    rowfall::AutoPlayer player;
    auto frame = [&](bool count) {
        rowfall::AutoPlayer::Finger f = player.Think(shaft.world);
        if (f.action != rowfall::AutoPlayer::Action::None) {
            engine::InputFrame input;
            input.fingers.push_back(
                {0, f.position, f.action == rowfall::AutoPlayer::Action::Up, false});
            shaft.backend.Queue(input);
        }
        gCounting = count;
        shaft.world.Step();
        gCounting = false;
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
        gAllocations = 0;
        frame(true);
        const bool steady = shaft.events.size() == events && shaft.player().CurrentRow() == row &&
                            physics.deliveredCount() == contacts;
        (steady ? steadyAllocations : eventAllocations) += gAllocations;
        steadyFrames += steady ? 1 : 0;
    }
    EXPECT_EQ(steadyAllocations, 0) << "over " << steadyFrames << " steady frames";
    EXPECT_GT(steadyFrames, 400);
    EXPECT_EQ(GameplayManager::currentLevel, level);  // frames of play, not of a level change
    RecordProperty("allocationsInEventFrames", static_cast<int>(eventAllocations));
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyFrame, ::testing::Values(60, 97, 98));
