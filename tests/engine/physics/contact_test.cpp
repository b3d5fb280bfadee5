// Contacts and triggers between a moving ball and boxes, step by step.
#include <cmath>

#include "physics_fixture.h"

using namespace physics_test;
using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, ContactBeginsOnceWhileRestingAndEndsOnSeparation) {
    // The ball's radius and the box's half height are 0.5 each, so they touch at y = 1. The fall
    // of 2 units at 0.3 per step gets there in step 7, and the other steps press on the resting
    // contact.
    auto& ball = Ball("ball", {0, 3, 0}, {0, -0.3f, 0});
    auto& box = Box("box", {0, 0, 0});
    world.Step(20);
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball"}));
    // Stopped in touch: a skin width above the box, never in it.
    EXPECT_GE(Gap(Coll(ball), Coll(box)), 0.0);
    EXPECT_LE(Gap(Coll(ball), Coll(box)), PhysicsWorld::contactOffset);
    EXPECT_TRUE(physics().IsTouching(Coll(ball), Coll(box)));

    const Collision& mine = Rec(ball).enters.at(0);
    EXPECT_EQ(mine.collider.Get(), &Coll(box));
    EXPECT_EQ(mine.gameObject.Get(), &box);
    EXPECT_FALSE(mine.rigidbody);  // a static box
    // Each side gets the normal that points towards itself, and its own velocity minus the
    // other's: 0 - (-15) = 15 for the box.
    EXPECT_TRUE(Near(mine.normal, {0, 1, 0}));
    EXPECT_TRUE(Near(mine.point, {0, 0.5f, 0}, 1e-2f));
    EXPECT_TRUE(Near(mine.relativeVelocity, {0, -15, 0}, 1e-2f));  // 0.3 per 0.02 s step
    const Collision& theirs = Rec(box).enters.at(0);
    EXPECT_EQ(theirs.rigidbody.Get(), ball.GetComponent<Rigidbody>());
    EXPECT_TRUE(Near(theirs.normal, {0, -1, 0}));
    EXPECT_TRUE(Near(theirs.relativeVelocity, {0, 15, 0}, 1e-2f));

    // Pressing on for many steps neither moves it nor begins the contact again.
    float resting = ball.transform().position().y;
    world.Step(50);
    // Compared exactly, so even a tiny drift while resting would fail here.
    EXPECT_EQ(ball.transform().position().y, resting);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(Near(ball.GetComponent<Rigidbody>()->velocity(), {0, 0, 0}));

    Move(ball).velocity = {0, 0.3f, 0};
    world.Step();
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball", "ball exit box", "box exit ball"}));
    EXPECT_FALSE(physics().IsTouching(Coll(ball), Coll(box)));
    EXPECT_EQ(physics().contactCount(), 0u);
    world.Step(5);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsTest, SlidingAlongASurfaceKeepsTheContact) {
    auto& ball = Ball("ball", {0, 1.5f, 0}, {0, -0.25f, 0});
    Box("floor", {0, 0, 0}, {20, 1, 1});
    world.Step(5);
    ASSERT_EQ(log.size(), 2u);
    // Two steps bring the ball down to the floor and the rest keep it there. Now it only slides,
    // 10 x 0.2 = 2 units, and stays above the floor, which runs from x = -10 to 10.
    Move(ball).velocity = {0.2f, 0, 0};
    world.Step(10);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 1e-4f);
    EXPECT_EQ(log.size(), 2u);
}

struct TunnelCase {
    const char* name;
    // Half the edge length when the body is a box.
    float radius;
    Vector3 start;
    Vector3 velocity;  // per step
    bool boxBody;      // the moving body is a box instead of a sphere
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const TunnelCase& c, std::ostream* os) {
    *os << c.name;
}

class TunnelTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(TunnelTest, FastBodiesStopInTouchAndNeverPassThrough) {
    const TunnelCase& c = GetParam();
    GameObject& body = world.CreateObject("body");
    body.transform().SetPosition(c.start);
    body.AddComponent<Rigidbody>();
    if (c.boxBody) {
        body.AddComponent<BoxCollider>().SetSize({c.radius * 2, c.radius * 2, c.radius * 2});
    } else {
        body.AddComponent<SphereCollider>().SetRadius(c.radius);
    }
    body.AddComponent<Recorder>().log = &log;
    body.AddComponent<Mover>().velocity = c.velocity;
    auto& wall = Box("wall", {0, 0, 0}, {3, 1, 3});  // one unit thick
    // Checked after every step, as a body that sank in and was pushed out again would look right
    // at the end.
    for (int i = 0; i < 12; ++i) {
        world.Step();
        EXPECT_GE(Gap(Coll(body), Coll(wall)), 0.0) << "step " << i;
        EXPECT_GT(body.transform().position().y, 0.0f) << "step " << i;
    }
    EXPECT_EQ(log, (Strings{"body enter wall", "wall enter body"}));
    EXPECT_LE(Gap(Coll(body), Coll(wall)), PhysicsWorld::contactOffset);
}

// A check at step ends alone would miss the wall: from y = 10 at 4 per step the ball would be at
// 6, 2 and -2, on either side of a wall from -0.5 to 0.5. PastTheEdge has its centre 0.4 outside
// the wall's side at x = 1.5, so it meets the edge, not the face.
INSTANTIATE_TEST_SUITE_P(
    Speeds, TunnelTest,
    ::testing::Values(TunnelCase{"FourPerStep", 0.5f, {0, 10, 0}, {0, -4, 0}, false},
                      TunnelCase{"FourPerStepSmallBall", 0.1f, {0, 7.3f, 0}, {0, -4, 0}, false},
                      TunnelCase{"FortyPerStep", 0.5f, {0, 100, 0}, {0, -40, 0}, false},
                      TunnelCase{"Diagonal", 0.5f, {-9, 10.2f, 0}, {3, -4, 0}, false},
                      TunnelCase{"PastTheEdge", 0.5f, {1.9f, 10, 0}, {0, -4, 0}, false},
                      TunnelCase{"BoxBody", 0.5f, {0, 10, 0}, {0, -4, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerIsEnteredOnceAndAgainOnlyAfterLeaving) {
    auto& ball = Ball("ball", {0, 3, 0}, {0, -0.3f, 0});
    Box("hole", {0, 0, 0}, {4, 1, 4}, true);
    // 25 steps of 0.3 take the ball from 3 to -4.5, right through the hole. The way back up adds
    // the second pair of log lines, and the jump to the centre the third.
    world.Step(25);
    EXPECT_EQ(log, (Strings{"ball trigger hole", "hole trigger ball"}));
    EXPECT_LT(ball.transform().position().y, -3.0f);  // a trigger never stops a move
    EXPECT_EQ(physics().contactCount(), 0u);
    Move(ball).velocity = {0, 0.3f, 0};
    world.Step(25);
    EXPECT_EQ(log.size(), 4u);
    // Parked inside: no further enters.
    Move(ball).velocity = {};
    ball.transform().SetPosition({0, 0, 0});
    world.Step(3);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(PhysicsTest, TriggersCrossedInOneStepAreEnteredInTheOrderReached) {
    // The path of 8 units reaches upper at y = 0.6, after 0.3 of the step, and lower at y = -1.4,
    // after 0.55 of it. Callbacks go by that order, not by creation.
    auto& ball = Ball("ball", {0, 3, 0}, {0, -8, 0});
    Box("lower", {0, -2, 0}, {4, 0.2f, 4}, true);  // registered first, reached second
    Box("upper", {0, 0, 0}, {4, 0.2f, 4}, true);
    world.Step();
    EXPECT_EQ(log, (Strings{"ball trigger upper", "upper trigger ball", "ball trigger lower",
                            "lower trigger ball"}));
    EXPECT_FLOAT_EQ(ball.transform().position().y, -5.0f);
}

TEST_F(PhysicsTest, TriggerBeyondTheStopIsNotEntered) {
    // Unhindered, the ball would end at -3 and reach both boxes. The floor stops it at about y =
    // 1, and triggers further along the path must not count.
    Ball("ball", {0, 3, 0}, {0, -6, 0});
    Box("floor", {0, 0, 0}, {4, 1, 4});
    Box("below", {0, -1.5f, 0}, {4, 1, 4}, true);
    world.Step();
    EXPECT_EQ(log, (Strings{"ball enter floor", "floor enter ball"}));
}

TEST_F(PhysicsTest, TriggerBodyCrossesSolidBoxes) {
    auto& ball = Ball("ball", {0, 3, 0}, {0, -4, 0});
    // With the trigger flag on the moving side, even a solid box lets it pass: 3 - 2 x 4 = -5.
    Coll(ball).isTrigger = true;
    Box("box", {0, 0, 0});
    world.Step(2);
    EXPECT_EQ(log, (Strings{"ball trigger box", "box trigger ball"}));
    EXPECT_FLOAT_EQ(ball.transform().position().y, -5.0f);
}

TEST_F(PhysicsTest, ColliderTurnedIntoATriggerEndsItsContact) {
    auto& ball = Ball("ball", {0, 1.2f, 0}, {0, -0.1f, 0});
    auto& box = Box("box", {0, 0, 0});
    world.Step(3);
    ASSERT_EQ(log.size(), 2u);
    Coll(box).isTrigger = true;  // as a block that stops being solid
    world.Step();
    // The ball falls into it at once: triggers are reported before contact ends.
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball", "ball trigger box",
                            "box trigger ball", "ball exit box", "box exit ball"}));
    EXPECT_LT(ball.transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, BoxMovedByCodeIsSeenAtItsNewPlace) {
    auto& ball = Ball("ball", {0, 3, 0}, {0, -0.2f, 0});
    auto& row = world.CreateObject("row");
    row.transform().SetPosition({6, 0, 0});
    // The block's position is local to the row, so moving only the row has to reach the physics
    // world. Under a row at y = -1 the ball comes to rest at -1 + 0.5 + 0.5 = 0, plus the skin
    // width.
    auto& block = Box("block", {0, 0, 0}, {1, 1, 1}, false, &row.transform());
    world.Step(3);
    EXPECT_TRUE(log.empty());
    row.transform().SetPosition({0, -1, 0});  // the row slides under the falling ball
    world.Step(20);
    EXPECT_EQ(log, (Strings{"ball enter block", "block enter ball"}));
    EXPECT_NEAR(ball.transform().position().y, 0.0f + PhysicsWorld::skinWidth, 1e-4f);

    // Slid away from under the resting ball: the contact ends and the ball falls on.
    row.transform().SetPosition({3, -1, 0});
    world.Step();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "ball exit block");
    world.Step();
    EXPECT_LT(ball.transform().position().y, -0.1f);
    EXPECT_GE(Gap(Coll(ball), Coll(block)), 0.0);
}

TEST_F(PhysicsTest, BoxMovedIntoTheBallBlocksItsWayInAndLetsItLeave) {
    auto& ball = Ball("ball", {0, 3, 0}, {0, -0.2f, 0});
    auto& box = Box("box", {0, -10, 0});
    world.Step();
    // The ball is at 2.8, so its lowest point is 2.3, while the box's top comes to 2.5.
    box.transform().SetPosition({0, ball.transform().position().y - 0.8f, 0});  // 0.2 into the ball
    float y = ball.transform().position().y;
    world.Step(3);
    EXPECT_EQ(ball.transform().position().y, y);
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball"}));
    // Upwards leads out of the box, so the overlap must not hold the ball back. One step of 0.5 is
    // more than the 0.2 overlap, and the contact ends.
    Move(ball).velocity = {0, 0.5f, 0};
    world.Step(2);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_GT(ball.transform().position().y, y);
}

// A row sliding over a ball that is falling through its hole: the block takes in the ball's
// centre, just under its top face. The nearest face says "up", so a fall would count as heading
// in and the ball would hang there for ever; it is not held and falls on out of the block,
// through the one contact, and still stops on the next box below.
TEST_F(PhysicsTest, BoxSlidOverTheBallsCentreDoesNotHoldIt) {
    auto& ball = Ball("ball", {0, 0.3f, 0}, {0, -0.3f, 0}, 0.6f);
    auto& block = Box("block", {5, 0, 0}, {3, 1, 3});
    auto& floor = Box("floor", {0, -6, 0}, {3, 1, 3});
    block.transform().SetPosition({1.2f, 0, 0});  // the centre is 0.2 inside, under the top face
    world.Step();
    ASSERT_LT(Gap(Coll(ball), Coll(block)), -0.6);
    const float embedded = ball.transform().position().y;
    world.Step(3);
    EXPECT_LT(ball.transform().position().y, embedded - 0.8f);
    world.Step(30);
    EXPECT_EQ(log, (Strings{"ball enter block", "block enter ball", "ball exit block",
                            "block exit ball", "ball enter floor", "floor enter ball"}));
    EXPECT_GE(Gap(Coll(ball), Coll(floor)), 0.0);
    EXPECT_TRUE(physics().IsTouching(Coll(ball), Coll(floor)));
}
