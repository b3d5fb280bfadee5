#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "extensions/colours/color_extensions.h"
#include "gameplay/gameplay_helper.h"
#include "support/shaft_harness.h"

using harness::Shaft;

namespace {

class BlockTest : public ::testing::Test {
  protected:
    void SetUp() override { shaft.Generate(harness::PlainLevel(2)); }
    Shaft shaft;
    // Looks the block up in the generated shaft, so it is valid only after SetUp has run.
    Block& block() { return shaft.Slot(1, 4); }
};

}  // namespace

TEST_F(BlockTest, MoveWrapsAroundTheRingOnlyInTheDirectionOfTravel) {
    // The ring reaches from -15 to 15. Moving 14.5 by 1 gives 15.5, which is past the edge, so 30
    // is taken off and -14.5 remains. Exactly 15 stays put. A block already outside is not wrapped
    // when it stands still or moves back inwards, as with 16 by -1.
    struct Case {
        float x;
        float speed;
        float expected;
    } cases[] = {
        {14.5f, 1, -14.5f}, {-14.5f, -1, 14.5f}, {14.0f, 1, 15.0f},  {-14.0f, -1, -15.0f},
        {20.0f, 0, 20.0f},  {-20.0f, 0, -20.0f}, {16.0f, -1, 15.0f}, {2.0f, 0.5f, 2.5f},
    };
    for (const auto& c : cases) {
        Block& b = block();
        // The cases share one block, so each sets its own starting x and keeps the height.
        b.transform().SetPosition({c.x, b.transform().position().y, 0});
        b.Move(c.speed);
        EXPECT_FLOAT_EQ(b.transform().position().x, c.expected) << c.x << " by " << c.speed;
    }
}

TEST_F(BlockTest, LooksFollowTheFlags) {
    Block& b = block();
    auto* renderer = b.GetComponent<engine::MeshRenderer>();
    harness::MakeDeadly(b, BlockColor::Orange);
    engine::Color c = GameplayHelper::GetColor(BlockColor::Orange);
    EXPECT_TRUE(renderer->enabled());
    // The ball-coloured look is the palette colour darkened to three quarters, with a lighter rim.
    EXPECT_EQ(renderer->material().GetColor("_Color"), c * 0.75f);
    EXPECT_EQ(renderer->material().GetColor("_RimColor"), Extensions::ColorExtensions::Lighter(c));
    EXPECT_NE(renderer->sharedMaterial(), b.colorMaterial);  // its own copy

    // Deadly but not solid: still drawn in colour, and a trigger the ball passes through.
    b.SetIsSolid(false);
    b.UpdateColor();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(b.coll->isTrigger);

    // With neither flag set, the block is not drawn at all.
    harness::MakeHole(b);
    EXPECT_FALSE(renderer->enabled());
    harness::MakeBlack(b);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_FALSE(b.coll->isTrigger);
    EXPECT_EQ(renderer->material().GetColor("_Color"), b.blackMaterial->GetColor("_Color"));

    harness::MakeDeadly(b, BlockColor::Red);
    // No UpdateColor call follows, so SetIsSafe itself has to clear the deadly flag and bring back
    // the black look.
    b.SetIsSafe(true);
    EXPECT_FALSE(b.IsDeadly());
    EXPECT_EQ(renderer->material().GetColor("_Color"), b.blackMaterial->GetColor("_Color"));
}

TEST_F(BlockTest, TurnsDeadlyInTheBallsColourWhenTheBallLeaves) {
    Player& ball = shaft.player();
    ball.SetColor(BlockColor::Purple);
    Block& b = block();
    harness::MakeBlack(b);
    // The handler is called directly with a made-up contact, so no physics step is needed.
    b.OnCollisionExit(harness::ContactWith(ball.gameObject()));
    EXPECT_TRUE(b.IsDeadly());
    EXPECT_EQ(b.Color(), BlockColor::Purple);

    // Leaving a deadly block colours it again.
    ball.SetColor(BlockColor::Grass);
    b.OnCollisionExit(harness::ContactWith(ball.gameObject()));
    EXPECT_EQ(b.Color(), BlockColor::Grass);

    // A safe block keeps both its harmless state and its colour when the ball leaves.
    Block& safe = shaft.Slot(1, 5);
    harness::MakeBlack(safe, true);
    safe.OnCollisionExit(harness::ContactWith(ball.gameObject()));
    EXPECT_FALSE(safe.IsDeadly());
    EXPECT_EQ(safe.Color(), BlockColor::Black);

    // Something other than the ball leaving changes nothing.
    Block& other = shaft.Slot(1, 6);
    harness::MakeBlack(other);
    // The contact names another block's object, so the handler must check what left before it
    // changes anything.
    other.OnCollisionExit(harness::ContactWith(shaft.Slot(0, 0).gameObject()));
    EXPECT_FALSE(other.IsDeadly());
}

TEST_F(BlockTest, DestroyHidesAndSlidesAboutOneUnitAlongForward) {
    Block& b = block();
    // A copy of the starting point, taken before the slide moves the block.
    engine::Vector3 start = b.transform().position();
    b.Destroy();
    // One step is enough for the animator to enter "Hide" and for the collider to be off, long
    // before the slide ends.
    shaft.Step(1);
    auto* animator = b.GetComponent<engine::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Hide");
    EXPECT_FALSE(b.coll->enabled());
    // The slide is read after 90 more steps, with a small tolerance on its length. It must not
    // drift sideways.
    shaft.Step(90);
    engine::Vector3 end = b.transform().position();
    EXPECT_NEAR(end.z - start.z, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(end.x, start.x);
}

// The landing point is the top face's centre wherever the block stands, turned and shrunk as it
// breaks too: where a child transform at that point would be, value for value, and the given
// transform when there is one.
TEST_F(BlockTest, TheReferencePointFollowsTheBlockAsAChildWould) {
    Block& b = block();
    engine::Transform& t = b.transform();
    engine::GameObject& probe = shaft.world.CreateObject("Probe", &t);
    probe.transform().SetLocalPosition(b.referenceOffset);
    EXPECT_GT(b.referenceOffset.y, 0);  // above the centre: the top face
    const struct {
        engine::Vector3 position, euler, scale;
    } cases[] = {{{1.5f, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                 {{-7.25f, 0, 0.5f}, {0, 0, 70}, {0.4f, 0.4f, 0.4f}},
                 {{3, 0, 1.75f}, {0, 0, 140}, {0, 0, 0}}};
    for (const auto& c : cases) {
        t.SetLocalPosition(c.position);
        t.SetLocalEulerAngles(c.euler);
        t.SetLocalScale(c.scale);
        const engine::Vector3 at = b.ReferencePointPosition(), child = probe.transform().position();
        EXPECT_EQ(at.x, child.x);
        EXPECT_EQ(at.y, child.y);
        EXPECT_EQ(at.z, child.z);
    }
    b.referencePoint = &probe.transform();
    probe.transform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(b.ReferencePointPosition().y, probe.transform().position().y);
}
