#include "assembly/shaft_framing.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "support/shaft_harness.h"

namespace {

// Where a world point at the rows' depth shows on the screen (pixels, origin bottom-left).
engine::Vector3 OnScreen(engine::World& world, engine::Vector3 point) {
    return engine::Camera::main(world)->WorldToScreenPoint(point);
}

TEST(ShaftFraming, TheWholeRingSpansAPortraitScreenAndTheFirstRowIsInViewAtTheStart) {
    harness::Shaft shaft;
    shaft.Step();
    const float y = shaft.camera().transform().position().y;
    // All ten slots, edge to edge: a block leaving one side enters at the other.
    EXPECT_NEAR(OnScreen(shaft.world, {-15, y, 0}).x, 0, 1);
    EXPECT_NEAR(OnScreen(shaft.world, {15, y, 0}).x, 720, 1);
    // The ball at the start, high on the screen and clear of the HUD (its lowest 14 %)...
    const float ball = OnScreen(shaft.world, {0, 0, 0}).y / 1280;
    EXPECT_GT(ball, 0.7f);
    EXPECT_LT(ball, 0.8f);
    // ...and the top of the first row below it, in view from the start.
    EXPECT_GT(OnScreen(shaft.world, {0, -39.5f, 0}).y, 0);
}

TEST(ShaftFraming, AWideWindowKeepsTheRowsInViewAndShowsTheRingRepeated) {
    harness::Shaft shaft;
    shaft.world.GetSystem<engine::Screen>().SetResolution(1280, 720);
    shaft.Step();
    const float y = shaft.camera().transform().position().y;
    // The ring is narrower than the screen: its copies fill the sides.
    EXPECT_GT(OnScreen(shaft.world, {-15, y, 0}).x, 100);
    EXPECT_LT(OnScreen(shaft.world, {15, y, 0}).x, 1180);
    // As many rows in view as on a phone held upright.
    const float ball = OnScreen(shaft.world, {0, 0, 0}).y / 720;
    EXPECT_GT(ball, 0.7f);
    EXPECT_LT(ball, 0.8f);
    EXPECT_GT(OnScreen(shaft.world, {0, -39.5f, 0}).y, 0);
}

}  // namespace
