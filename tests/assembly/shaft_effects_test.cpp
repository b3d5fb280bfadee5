#include "assembly/shaft_effects.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "support/shaft_harness.h"

namespace {

// The ball's shadow: on the block under it, darker as the ball comes down, and gone over a hole.
TEST(ShaftEffects, TheBallCastsASoftShadowOnTheBlockBelowItAndNoneOverAHole) {
    harness::Shaft shaft;
    shaft.Generate(harness::PlainLevel(4));
    engine::GameObject* object = shaft.world.Find("BallShadow");
    ASSERT_NE(object, nullptr);
    auto* shadow = object->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(shadow, nullptr);
    // High above the first row: no shadow yet.
    shaft.Step();
    EXPECT_FALSE(shadow->enabled());

    auto alpha = [&] { return shadow->material().color().a; };
    ASSERT_TRUE(shaft.StepUntil([&] { return shadow->enabled(); }, 300));
    const float far = alpha();
    ASSERT_TRUE(
        shaft.StepUntil([&] { return shaft.player().transform().position().y < -38.5f; }, 300));
    EXPECT_GT(alpha(), far + 0.2f);
    // It lies on the top of the block under the ball, at the ball's x and depth.
    const engine::Vector3 at = shadow->transform().position();
    const engine::Vector3 ball = shaft.player().transform().position();
    EXPECT_NEAR(at.y, -39.5f, 0.05f);
    EXPECT_NEAR(at.x, ball.x, 1e-4f);
    EXPECT_NEAR(at.z, ball.z, 1e-4f);

    // Over a hole the shadow goes.
    Block* under = shaft.BlockUnderBall(0);
    ASSERT_NE(under, nullptr);
    harness::MakeHole(*under);
    shaft.Step();
    EXPECT_FALSE(shadow->enabled());
}

}  // namespace
