// A frame of headless play in steady state makes no heap allocation: the built-in player plays a
// long level, and every allocation made inside World::Step over 600 frames is counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/auto_player.h"
#include "engine/input/input_frame.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "scene/shaft_play.h"
#include "support/shaft_harness.h"
#include "support/temp_dir.h"

namespace {

// Only allocations made while counting is on are counted; the test's own driving is not.
long gAllocations = 0;
bool gCounting = false;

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

TEST(SteadyFrame, HeadlessPlayAllocatesNothing) {
    test_support::TempDir data;
    engine::Device::SetDataDirectory(data.path());
    engine::PlayerPrefs::ResetForTests();
    engine::PlayerPrefs::SetInt("currentLevel", 98);  // level 99: the most rows
    {
        harness::Shaft shaft(harness::Shaft::Options{true});
        rowfall::AutoPlayer player;
        const int level = shaft.play()->currentLevel;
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
        for (int i = 0; i < 600; ++i) frame(true);
        EXPECT_EQ(gAllocations, 0);
        // Still the same level, in play: these were frames of play, not of a level change.
        EXPECT_EQ(shaft.play()->currentLevel, level);
        EXPECT_EQ(shaft.play()->stats.deaths, 0);
    }
    engine::PlayerPrefs::ResetForTests();
    engine::Device::ResetForTests();
}
