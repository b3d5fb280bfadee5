#include "assembly/shaft_framing.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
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

TEST(ShaftFraming, AWideWindowKeepsTheRowsInViewAndWallsBesideTheRingHideWhatLiesPastIt) {
    harness::Shaft shaft;
    auto* framing = shaft.camera().GetComponent<assembly::ShaftFraming>();
    ASSERT_NE(framing, nullptr);
    engine::MeshRenderer* walls[2] = {framing->leftWall.Get(), framing->rightWall.Get()};
    ASSERT_NE(walls[0], nullptr);
    ASSERT_NE(walls[1], nullptr);
    shaft.Step();
    // Upright, the ring fills the view: no walls.
    EXPECT_FALSE(walls[0]->enabled());
    EXPECT_FALSE(walls[1]->enabled());

    shaft.world.GetSystem<engine::Screen>().SetResolution(1280, 720);
    shaft.Step();
    const float y = shaft.camera().transform().position().y;
    // The ring is narrower than the screen and stays in its middle...
    const float left = OnScreen(shaft.world, {-15, y, 0}).x;
    const float right = OnScreen(shaft.world, {15, y, 0}).x;
    EXPECT_GT(left, 100);
    EXPECT_LT(right, 1180);
    EXPECT_NEAR(left + right, 1280, 1);
    // ...between two walls whose inner edges meet its edges and whose outer edges pass the
    // screen's, in front of the rows.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(walls[k]->enabled());
        const engine::Transform& t = walls[k]->transform();
        const float half = 0.5f * walls[k]->mesh.size.x * t.lossyScale().x;
        const engine::Vector3 at = t.position();
        const float front = at.z - 0.5f * walls[k]->mesh.size.z;
        EXPECT_LT(front, -1.45f);
        const float inner = OnScreen(shaft.world, {k == 0 ? at.x + half : at.x - half, y, at.z}).x;
        const float outer = OnScreen(shaft.world, {k == 0 ? at.x - half : at.x + half, y, at.z}).x;
        EXPECT_NEAR(inner, k == 0 ? left : right, 1.5f);
        EXPECT_TRUE(k == 0 ? outer < 0 : outer > 1280);
    }
    // As many rows in view as on a phone held upright.
    const float ball = OnScreen(shaft.world, {0, 0, 0}).y / 720;
    EXPECT_GT(ball, 0.7f);
    EXPECT_LT(ball, 0.8f);
    EXPECT_GT(OnScreen(shaft.world, {0, -39.5f, 0}).y, 0);
}

}  // namespace
