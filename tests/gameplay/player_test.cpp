/*
 * Exercises the ball's rules for contacts, boosts, winning, invulnerability and falling, mostly by
 * calling its methods directly. The fixture generates a three-row shaft and parks the ball far
 * above it without gravity or speed, so stepping frames advances timers but brings no landings.
 * Tests shape blocks through the harness, hand the ball a contact or trigger entry, then read its
 * fields and the shaft's event list. The contact table and the falling test build shafts of their
 * own.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "gameplay/gameplay_helper.h"
#include "support/shaft_harness.h"

using harness::Shaft;

namespace {

class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shaft.Generate(harness::PlainLevel(3));
        // The ball held still high above the rows, so that stepping frames brings no contacts
        // of its own; the tests call the contact rules themselves.
        ball().gravityMultiplier = 0;
        ball().verticalSpeed = 0;
        ball().transform().SetPosition({0, 50, 0});
    }
    Player& ball() { return shaft.player(); }
    Block& below() { return shaft.Slot(1, 4); }
    // Hands the ball a made-up contact with the block. No physics step is involved, so the ball's
    // state at the moment of the call decides the outcome.
    void Touch(Block& b) { ball().OnCollisionEnter(harness::ContactWith(b.gameObject())); }
    Shaft shaft;
};

}  // namespace

// Each case makes a single contact and compares the whole event list, so an extra event fails as
// surely as a missing one. Where rules overlap, the expected events show which wins: a rising ball
// ignores black but dies on deadly, invulnerability turns a death into a bounce, and five boosts
// give HitHard even on a deadly block.
TEST_F(PlayerTest, ContactRulesPickTheFirstMatch) {
    enum Kind { Black, Safe, Deadly, Hole, DeadlyHole };
    struct Case {
        const char* name;
        Kind kind;
        int boost;
        bool invulnerable;
        float speed;
        bool fromAbove;
        std::vector<std::string> events;
    } cases[] = {
        {"bounce", Black, 0, false, -0.2f, true, {"Bounce", "BlockColorChange"}},
        {"safe bounce", Safe, 0, false, -0.2f, true, {"Bounce"}},
        {"rising on black", Black, 0, false, 0.1f, true, {}},
        {"rising on deadly", Deadly, 0, false, 0.1f, true, {"Death"}},
        {"death", Deadly, 2, false, -0.2f, true, {"Death"}},
        {"invulnerable bounce", Deadly, 0, true, -0.2f, true, {"Bounce", "BlockColorChange"}},
        {"hard hit on black", Black, 5, false, -0.2f, true, {"HitHard"}},
        {"hard hit on deadly", Deadly, 5, false, -0.2f, true, {"HitHard"}},
        // Five boosts smash whatever is below, even when the ball is already on its way up.
        {"rising hard hit", Black, 5, false, 0.1f, true, {"HitHard"}},
        {"hole contact", Hole, 0, false, -0.2f, true, {"Boost"}},
        {"deadly hole", DeadlyHole, 0, false, -0.2f, true, {"Death"}},
        {"side touch", Deadly, 0, false, -0.2f, false, {}},
    };
    for (const auto& c : cases) {
        // A new shaft for each case keeps a death or a broken row from affecting the next one.
        Shaft s;
        s.Generate(harness::PlainLevel(3));
        Player& p = s.player();
        Block& b = s.Slot(1, 4);
        switch (c.kind) {
            case Black:
                harness::MakeBlack(b);
                break;
            case Safe:
                harness::MakeBlack(b, true);
                break;
            case Deadly:
                harness::MakeDeadly(b, BlockColor::Red);
                break;
            case Hole:
                harness::MakeHole(b);
                break;
            case DeadlyHole:
                harness::MakeDeadly(b, BlockColor::Red);
                // Clearing solidity after MakeDeadly gives a hole that is also deadly. The case
                // expects Death and no Boost, so deadliness has to win over being a hole.
                b.SetIsSolid(false);
                break;
        }
        p.currentBoost = c.boost;
        // Each boost multiplies by 1.125, and 1.125 to the fifth power is 1.8020325, the value
        // five real boosts would have left.
        p.currentBoostMultiplier = c.boost == 5 ? 1.8020325f : 1.0f;
        p.isInvulnerable = c.invulnerable;
        p.verticalSpeed = c.speed;
        // Row 1 is centred at y -45. A ball resting on it sits 1.1 higher, while a ball at -45
        // itself is level with the block and touches its side.
        p.transform().SetPosition({0, c.fromAbove ? -45 + 1.1f : -45.0f, 0});
        s.events.clear();
        p.OnCollisionEnter(harness::ContactWith(b.gameObject()));
        EXPECT_EQ(s.events, c.events) << c.name;
        // Bounces and hard hits share an outcome: the ball leaves upwards at maxVerticalSpeed and
        // its boosts are spent.
        if (c.events == std::vector<std::string>{"Bounce", "BlockColorChange"} ||
            c.events == std::vector<std::string>{"Bounce"} ||
            c.events == std::vector<std::string>{"HitHard"}) {
            EXPECT_FLOAT_EQ(p.verticalSpeed, p.maxVerticalSpeed) << c.name;
            EXPECT_EQ(p.currentBoost, 0) << c.name;
        }
        if (c.events == std::vector<std::string>{"Death"}) {
            EXPECT_TRUE(p.isDead) << c.name;
            EXPECT_FALSE(p.playerView->activeSelf()) << c.name;
            EXPECT_TRUE(p.deathParticles->isPlaying()) << c.name;
        }
        if (c.events == std::vector<std::string>{"HitHard"}) {
            // The hard hit takes out the whole row, not just the block that was touched.
            EXPECT_TRUE(s.generator().blockRows[1]->blocks.empty()) << c.name;
        }
    }
}

// An accepted hole locks boosting for three frames. The second entry in the same step is refused,
// as is one two frames later; the third frame opens the lock. The loop then enters once per lock
// period: i = 2 to 5 raises the count from 1 to 5, and i = 6 meets the cap.
TEST_F(PlayerTest, BoostsAreLockedForThreeFramesAndStopAtFive) {
    Block& a = shaft.Slot(1, 4);
    Block& b = shaft.Slot(1, 5);
    harness::MakeHole(a);
    harness::MakeHole(b);
    // Two hole volumes in the same step: one boost.
    ball().OnTriggerEnter(*a.coll);
    ball().OnTriggerEnter(*b.coll);
    EXPECT_EQ(ball().CurrentBoost(), 1);
    shaft.Step(2);
    ball().OnTriggerEnter(*a.coll);
    EXPECT_EQ(ball().CurrentBoost(), 1);
    shaft.Step(1);
    for (int i = 2; i <= 6; ++i) {
        ball().OnTriggerEnter(*a.coll);
        shaft.Step(3);
    }
    EXPECT_EQ(ball().CurrentBoost(), 5);  // the sixth hole changes nothing
    // Eight entries were made but five events came out, so a refused hole raises no event either.
    EXPECT_EQ(std::count(shaft.events.begin(), shaft.events.end(), "Boost"), 5);
    EXPECT_NEAR(ball().currentBoostMultiplier, 1.8020325f, 1e-5f);
    EXPECT_NEAR(ball().trailRenderer->widthMultiplier, 1.8020325f, 1e-5f);
    ball().ResetBoost();
    EXPECT_EQ(ball().trailRenderer->widthMultiplier, 1.0f);
    // A solid block's trigger entry (none in play) is no hole.
    harness::MakeBlack(a);
    // Three more frames rule out a running lock, and ResetBoost has lifted the cap, so the refusal
    // below can only come from the block being solid.
    shaft.Step(3);
    ball().OnTriggerEnter(*a.coll);
    EXPECT_EQ(ball().CurrentBoost(), 0);
}

TEST_F(PlayerTest, TheGoalWinsOnceWhenLandedOn) {
    engine::GameObject& goal = *shaft.generator().goal;
    // Touching the goal while rising counts for nothing. The first contact while falling wins and
    // bounces the ball; the second one must not add another Win.
    ball().verticalSpeed = 0.1f;
    ball().OnCollisionEnter(harness::ContactWith(goal));
    EXPECT_TRUE(shaft.events.empty());
    ball().verticalSpeed = -0.1f;
    ball().OnCollisionEnter(harness::ContactWith(goal));
    EXPECT_FLOAT_EQ(ball().verticalSpeed, ball().maxVerticalSpeed);
    ball().verticalSpeed = -0.1f;
    ball().OnCollisionEnter(harness::ContactWith(goal));
    EXPECT_EQ(shaft.events, std::vector<std::string>{"Win"});
    EXPECT_TRUE(ball().isWin);
}

// At 60 frames a second the half second is 30 frames. The 120 frames at time scale 0 use up none
// of it. After the restart, frame 20 is the 40th since the clock resumed, past the end of the
// first period, so the old timer must be gone. Frame 31 is just past the end of the new one.
TEST_F(PlayerTest, InvulnerabilityRunsOnGameTimeAndANewPeriodReplacesTheOld) {
    ball().MakeInvulnerable(0.5f);
    EXPECT_TRUE(ball().isInvulnerable);
    shaft.world.time().SetTimeScale(0);
    shaft.Step(120);
    EXPECT_TRUE(ball().isInvulnerable);
    shaft.world.time().SetTimeScale(1);
    shaft.Step(20);
    ball().MakeInvulnerable(0.5f);  // restarts the half second
    shaft.Step(20);
    EXPECT_TRUE(ball().isInvulnerable);
    shaft.Step(11);
    EXPECT_FALSE(ball().isInvulnerable);
}

TEST_F(PlayerTest, ResurrectAndReset) {
    harness::MakeDeadly(below(), BlockColor::Red);
    Touch(below());
    ASSERT_TRUE(ball().isDead);
    float y = ball().transform().position().y;
    ball().Resurrect(0.5f);
    EXPECT_FALSE(ball().isDead);
    EXPECT_TRUE(ball().playerView->activeSelf());
    // Resurrect brings the ball back 0.01 above the place where it died, already moving upwards at
    // full speed.
    EXPECT_NEAR(ball().transform().position().y, y + 0.01f, 1e-4f);
    EXPECT_FLOAT_EQ(ball().verticalSpeed, ball().maxVerticalSpeed);
    EXPECT_TRUE(ball().isInvulnerable);

    // These values are set by hand so that Reset has something to clear in each of them.
    ball().isWin = true;
    ball().currentBoost = 3;
    ball().verticalSpeed = -0.25f;
    ball().Reset();
    EXPECT_EQ(ball().transform().position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(ball().CurrentBoost(), 0);
    EXPECT_FALSE(ball().isWin);
    EXPECT_FLOAT_EQ(ball().verticalSpeed, -0.25f);  // the speed is left alone
}

// The result is (-35 - y) / 5 rounded down: -39.9 gives 0.98 and so row 0, -40 gives row 1.
// Rounding is towards minus infinity, so -34.9 yields -1 instead of 0. Above the shaft the row is
// negative and can't be used as an index unchecked.
TEST_F(PlayerTest, CurrentRowCountsRowsBelowTheBall) {
    struct Case {
        float y;
        int row;
    } cases[] = {{0, -7}, {-34.9f, -1}, {-35, 0}, {-39.9f, 0}, {-40, 1}, {-44.99f, 1}};
    for (const auto& c : cases) {
        ball().transform().SetPosition({0, c.y, 0});
        EXPECT_EQ(ball().CurrentRow(), c.row) << c.y;
    }
}

TEST_F(PlayerTest, FallIntegratesPerStepWithTheBoostedLimitAndStopsWhenDead) {
    Shaft s;
    s.Generate(harness::PlainLevel(40));
    Player& p = s.player();
    p.verticalSpeed = 0;
    p.FixedUpdate();
    // One FixedUpdate covers 0.02 s, so a ball at rest gains that share of gravity. Further down,
    // a speed of -5 is cut back to the limit, which the boost multiplier stretches by 1.125.
    EXPECT_NEAR(p.verticalSpeed, -0.02f * p.gravityMultiplier, 1e-6f);
    p.verticalSpeed = -5;
    p.currentBoostMultiplier = 1.125f;
    p.FixedUpdate();
    EXPECT_FLOAT_EQ(p.verticalSpeed, -p.maxVerticalSpeed * 1.125f);
    p.isDead = true;
    // Two frames last 0.033 s, enough for at least one 0.02 s physics step, so the pending move is
    // done before the height is recorded.
    s.Step(2);  // a physics step: the move asked for while alive still happens
    float y = p.transform().position().y;
    s.Step(10);
    EXPECT_FLOAT_EQ(p.transform().position().y, y);
}

TEST_F(PlayerTest, ColourReachesViewTrailAndParticles) {
    ball().SetColor(BlockColor::Magenta);
    engine::Color c = GameplayHelper::GetColor(BlockColor::Magenta);
    EXPECT_EQ(
        ball().gameObject().GetComponentInChildren<engine::MeshRenderer>()->material().GetColor(
            "_Color"),
        c);
    EXPECT_EQ(ball().trailRenderer->startColor, c);
    EXPECT_EQ(ball().trailRenderer->endColor, c);
    EXPECT_EQ(ball().trailParticles->startColor, c);
    EXPECT_EQ(ball().Color(), BlockColor::Magenta);
}

// The lock is normally opened by its own routine, which MakeInvulnerable stops. Unless the lock is
// released at that point too, no hole would count again; the second entry follows without a frame
// in between to prove that it does.
TEST_F(PlayerTest, AContinueLeavesBoostsPossible) {
    harness::MakeHole(below());
    ball().OnTriggerEnter(*below().coll);  // locks boosts for three frames
    ball().MakeInvulnerable(0.5f);         // stops the lock's routine
    Block& other = shaft.Slot(1, 6);
    harness::MakeHole(other);
    ball().OnTriggerEnter(*other.coll);
    EXPECT_EQ(ball().CurrentBoost(), 2);
}
