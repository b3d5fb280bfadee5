// Contacts across the life of colliders: disabling and destroying them, callbacks that change
// the scene, who hears a callback and in which order, copies from templates, determinism.
#include <bit>
#include <cstdint>
#include <sstream>

#include "physics_fixture.h"

using namespace physics_test;
using Strings = std::vector<std::string>;

namespace {

enum class Ending {
    DisableCollider,
    DeactivateObject,
    DestroyAtFrameEnd,
    DestroyImmediate,
    DestroyCollider
};

struct EndCase {
    const char* name;
    Ending how;
    const char* otherName;  // what the ball's exit reports as the other object
    bool boxHearsExit;      // the box's own components are still live and active
    // Whether the collider handle in the ball's exit record still leads to a collider when the
    // test reads it; a handle to a destroyed one turns false.
    bool colliderLive;
};

// Named in test listings by its case, not by its bytes (which hold addresses).
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace

class EndingTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingTest, ContactEndsOnceWhenTheOtherColliderGoes) {
    const EndCase& c = GetParam();
    auto& ball = Ball("ball", {0, 1.2f, 0}, {0, -0.1f, 0});
    auto& box = Box("box", {0, 0, 0});
    world.Step(4);
    ASSERT_EQ(log, (Strings{"ball enter box", "box enter ball"}));
    switch (c.how) {
        case Ending::DisableCollider:
            Coll(box).SetEnabled(false);
            break;
        case Ending::DeactivateObject:
            box.SetActive(false);
            break;
        case Ending::DestroyAtFrameEnd:
            // Destroy waits for the end of a frame, so the box may still hold the ball for one
            // step. Three steps of 0.1 remain, enough to go from 1 to below 0.9.
            world.Destroy(box);
            break;
        case Ending::DestroyImmediate:
            world.DestroyImmediate(box);
            break;
        case Ending::DestroyCollider:
            world.DestroyImmediate(Coll(box));
            break;
    }
    world.Step(4);
    Strings expected{"ball enter box", "box enter ball", std::string("ball exit ") + c.otherName};
    if (c.boxHearsExit) expected.push_back("box exit ball");
    EXPECT_EQ(log, expected);
    ASSERT_EQ(Rec(ball).exits.size(), 1u);
    EXPECT_EQ(static_cast<bool>(Rec(ball).exits[0].collider), c.colliderLive);
    EXPECT_LT(ball.transform().position().y, 0.9f);  // nothing holds the ball any more
    EXPECT_EQ(physics().contactCount(), 0u);
}

// The log shows <gone> when the other object no longer exists. An inactive box keeps its name but
// hears nothing itself, while a box that lost only its collider still has its recorder and hears
// the exit.
INSTANTIATE_TEST_SUITE_P(
    Ways, EndingTest,
    ::testing::Values(EndCase{"DisableCollider", Ending::DisableCollider, "box", true, true},
                      EndCase{"DeactivateObject", Ending::DeactivateObject, "box", false, true},
                      EndCase{"DestroyAtFrameEnd", Ending::DestroyAtFrameEnd, "<gone>", false,
                              false},
                      EndCase{"DestroyImmediate", Ending::DestroyImmediate, "<gone>", false, false},
                      EndCase{"DestroyCollider", Ending::DestroyCollider, "box", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisablingTheMovingSideEndsTheContactForBoth) {
    auto& ball = Ball("ball", {0, 1.2f, 0}, {0, -0.1f, 0});
    Box("box", {0, 0, 0});
    world.Step(4);
    Coll(ball).SetEnabled(false);
    world.Step();
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball", "ball exit box", "box exit ball"}));
    // Re-enabled while still in touch: a new contact.
    Coll(ball).SetEnabled(true);
    // With no velocity the ball stays put, so the new contact comes from being near the box, not
    // from a move into it.
    Move(ball).velocity = {};
    world.Step();
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log[4], "ball enter box");
}

TEST_F(PhysicsTest, CallbackDestroyingTheOtherObjectAtOnce) {
    auto& ball = Ball("ball", {0, 2, 0}, {0, -0.3f, 0});
    Box("box", {0, 0, 0});
    // The box goes before its own enter callback is due, so its line is missing from the log. The
    // ball still hears the end of the contact, by then with an object that no longer exists.
    Rec(ball).onEnter = [&](const Collision& c) { world.DestroyImmediate(*c.gameObject); };
    world.Step(10);
    EXPECT_EQ(log, (Strings{"ball enter box", "ball exit <gone>"}));
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, CallbackReplacingTheOtherColliderAtOnceStartsAFreshContact) {
    // The replacement takes the freed slot (and in a Release build often the freed address):
    // the old contact must end as the old one's and the new one must begin on its own.
    auto& ball = Ball("ball", {0, 2, 0}, {0, -0.3f, 0});
    Box("box", {0, 0, 0});
    int replaced = 0;
    Rec(ball).onEnter = [&](const Collision& c) {
        if (replaced++ > 0) return;
        world.DestroyImmediate(*c.gameObject);
        Box("new", {0, 0, 0});
    };
    world.Step(10);
    EXPECT_EQ(log,
              (Strings{"ball enter box", "ball exit <gone>", "ball enter new", "new enter ball"}));
    EXPECT_EQ(physics().contactCount(), 1u);
    EXPECT_GT(ball.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, CallbackDestroyingTheOtherObjectAtFrameEnd) {
    auto& ball = Ball("ball", {0, 2, 0}, {0, -0.3f, 0});
    Box("box", {0, 0, 0});
    // Destroy leaves the box alive until the frame ends, so unlike with DestroyImmediate the box
    // still hears its enter. When the contact ends it is gone, and only the ball hears the exit.
    Rec(ball).onEnter = [&](const Collision& c) { world.Destroy(*c.gameObject); };
    world.Step(10);
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball", "ball exit <gone>"}));
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, StaticSideDestroyingTheBall) {
    Ball("ball", {0, 2, 0}, {0, -0.3f, 0});
    auto& box = Box("box", {0, 0, 0});
    // The ball's own enter callback has already run by now; the box is the one left to hear the
    // exit.
    Rec(box).onEnter = [&](const Collision& c) { world.DestroyImmediate(*c.gameObject); };
    world.Step(10);
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball", "box exit <gone>"}));
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, ContactEndedBeforeItsBeginWasDeliveredReportsNeither) {
    // The ball lands on the seam of two boxes; the first begin destroys the second box.
    Ball("ball", {0, 2, 0}, {0, -0.3f, 0});
    // Box a covers x from -1 to 0 and b from 0 to 1, so a ball at x = 0 reaches both in one step.
    // The contact with a is reported first; b's is still waiting when a's callback destroys b, and
    // so must vanish with no enter and no exit.
    auto& a = Box("a", {-0.5f, 0, 0});
    auto& b = Box("b", {0.5f, 0, 0});
    Rec(a).onEnter = [&](const Collision&) { world.DestroyImmediate(b); };
    world.Step(10);
    EXPECT_EQ(log, (Strings{"ball enter a", "a enter ball"}));
}

TEST_F(PhysicsTest, TriggerDisabledByAnEarlierCallbackIsNotEntered) {
    auto& ball = Ball("ball", {0, 3, 0}, {0, -8, 0});
    auto& lower = Box("lower", {0, -2, 0}, {4, 0.2f, 4}, true);
    Box("upper", {0, 0, 0}, {4, 0.2f, 4}, true);
    // The ball crosses both triggers in one step and reaches upper first. Its callback turns lower
    // off before lower's turn, so the state at delivery counts, not the state when the path was
    // searched.
    Rec(ball).onTrigger = [&](Collider&) { Coll(lower).SetEnabled(false); };
    world.Step();
    EXPECT_EQ(log, (Strings{"ball trigger upper", "upper trigger ball"}));
}

TEST_F(PhysicsTest, CallbacksReachEveryLiveEnabledComponentOfBothObjects) {
    auto& ship = world.CreateObject("ship");
    ship.transform().SetPosition({0, 2, 0});
    // The body sits on the parent and the collider on its child, so the hull's collider moves with
    // the ship's body and both objects hear the contact.
    auto& body = ship.AddComponent<Rigidbody>();
    ship.AddComponent<Recorder>().log = &log;
    auto& muted = ship.AddComponent<Recorder>();
    muted.log = &log;
    // It shares the log, so a stray callback to this disabled component would add a line.
    muted.SetEnabled(false);
    ship.AddComponent<Mover>().velocity = {0, -0.3f, 0};
    auto& hull = world.CreateObject("hull", &ship.transform());
    hull.AddComponent<SphereCollider>();
    hull.AddComponent<Recorder>().log = &log;
    auto& box = Box("box", {0, 0, 0});
    world.Step(10);
    // The collider's object first, then its body's object, then the other side.
    EXPECT_EQ(log, (Strings{"hull enter box", "ship enter box", "box enter hull"}));
    EXPECT_TRUE(muted.enters.empty());
    EXPECT_EQ(Rec(box).enters.at(0).rigidbody.Get(), &body);
    EXPECT_EQ(hull.GetComponent<Collider>()->attachedRigidbody(), &body);
    EXPECT_NEAR(ship.transform().position().y, 1.0f + PhysicsWorld::skinWidth, 1e-4f);
}

TEST_F(PhysicsTest, CallbacksFollowRegistrationOrder) {
    // Both balls land in the same step. boxB was made before boxA, yet boxA is reported first: the
    // order here follows the balls.
    Ball("first", {0, 2, 0}, {0, -0.3f, 0});
    Ball("second", {5, 2, 0}, {0, -0.3f, 0});
    Box("boxB", {5, 0, 0});
    Box("boxA", {0, 0, 0});
    world.Step(10);
    EXPECT_EQ(log, (Strings{"first enter boxA", "boxA enter first", "second enter boxB",
                            "boxB enter second"}));
}

TEST_F(PhysicsTest, TwoBodiesMeetInOneContact) {
    auto& a = Ball("a", {-2, 0, 0}, {0.3f, 0, 0});
    auto& b = Ball("b", {2, 0, 0}, {-0.3f, 0, 0});
    // The gap of 4 - 1 = 3 closes by 0.6 per step, so they meet in step 5. Seen from a, the speed
    // is (0.3 + 0.3) / 0.02 = 30. The pair must give one contact, not one per body.
    world.Step(10);
    EXPECT_EQ(log, (Strings{"a enter b", "b enter a"}));
    EXPECT_GE(Gap(Coll(a), Coll(b)), 0.0);
    EXPECT_TRUE(Near(Rec(a).enters.at(0).relativeVelocity, {30, 0, 0}, 1e-2f));
    EXPECT_TRUE(Near(Rec(a).enters.at(0).normal, {-1, 0, 0}));
    Move(a).velocity = {-0.3f, 0, 0};
    Move(b).velocity = {0.3f, 0, 0};
    world.Step();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PhysicsTest, TemplateCopiesJoinThePhysicsWorldOnTheirOwn) {
    auto& prefab = world.CreateTemplate("ball");
    prefab.AddComponent<Rigidbody>();
    prefab.AddComponent<SphereCollider>();
    prefab.AddComponent<Recorder>().log = &log;
    prefab.AddComponent<Mover>().velocity = {0, -0.3f, 0};
    Box("floor", {0, 0, 0}, {20, 1, 1});
    EXPECT_EQ(physics().colliderCount(), 1u);  // the template is not in the scene
    auto& one = world.Instantiate(prefab);
    one.transform().SetPosition({-3, 2, 0});
    auto& two = world.Instantiate(prefab);
    two.transform().SetPosition({3, 2, 0});
    EXPECT_EQ(physics().colliderCount(), 3u);
    EXPECT_EQ(physics().bodyCount(), 2u);
    world.Step(10);
    EXPECT_EQ(log, (Strings{"ball enter floor", "floor enter ball", "ball enter floor",
                            "floor enter ball"}));
    // Both copies log as ball, so the log cannot tell whether each one landed; their own records
    // can.
    EXPECT_NE(Rec(one).enters.size(), 0u);
    EXPECT_NE(Rec(two).enters.size(), 0u);
    EXPECT_FALSE(prefab.GetComponent<Rigidbody>()->hasPendingMove());
}

TEST_F(PhysicsTest, MovePositionRefusesPositionsThatAreNotFinite) {
    auto& ball = Ball("ball", {0, 0, 0}, {});
    auto& body = *ball.GetComponent<Rigidbody>();
    try {
        body.MovePosition({0, std::nanf(""), 0});
        FAIL() << "no exception";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "position");
    }
    EXPECT_FALSE(body.hasPendingMove());
    EXPECT_THROW(body.MovePosition({INFINITY, 0, 0}), ArgumentException);
}

TEST_F(PhysicsTest, DisabledBodyLeavesItsCollidersStatic) {
    auto& ball = Ball("ball", {0, 1.2f, 0}, {0, -0.1f, 0});
    Box("box", {0, 0, 0});
    world.Step(4);
    // Only the Rigidbody goes off. The collider stays enabled and the Mover keeps its velocity, so
    // a body that still moved would show.
    ball.GetComponent<Rigidbody>()->SetEnabled(false);
    float y = ball.transform().position().y;
    world.Step(3);
    // Two static colliders have no contact, and nothing moves the ball.
    EXPECT_EQ(log, (Strings{"ball enter box", "box enter ball", "ball exit box", "box exit ball"}));
    EXPECT_EQ(ball.transform().position().y, y);
}

// ---------------------------------------------------------------- determinism

namespace {

// A row that slides sideways each frame, wrapping its blocks around at ±15.
struct Slide : ComponentOf<Slide> {
    float speed = 0;
    void Update() override {
        for (Transform* child : transform().children()) {
            Vector3 p = child->localPosition();
            p.x += speed;
            // Ten blocks 3 wide at a spacing of 3 fill the 30 units of the loop, so a shift by
            // exactly 30 keeps the row without gaps: 15.02 becomes -14.98.
            if (p.x > 15) p.x -= 30;
            if (p.x < -15) p.x += 30;
            child->SetLocalPosition(p);
        }
    }
};

// Falls under gravity and bounces off whatever it lands on.
struct Bouncer : ComponentOf<Bouncer> {
    float speed = 0;
    void FixedUpdate() override {
        // Gains 0.01 per fixed step, down to at most 0.6 per step, reached from rest after 60
        // steps.
        speed = std::max(speed - 0.01f, -0.6f);
        auto* body = GetComponent<Rigidbody>();
        body->MovePosition(body->position() + Vector3{0, speed, 0});
    }
    void OnCollisionEnter(const Collision& c) override {
        // The normal points towards the ball, so a landing from above bounces while a block
        // pushing from the side does not. From 0.25 the next steps rise by 0.24, 0.23 and so on, 3
        // units in all, less than the 5 between rows.
        if (c.normal.y > 0.5f) speed = 0.25f;
    }
};

std::string RunShaft() {
    // Declared outside the world's block, as the recorders in that world hold a pointer to it.
    std::vector<std::string> log;
    std::ostringstream trace;
    {
        World w;
        for (int i = 0; i < 20; ++i) {
            auto& row = w.CreateObject("row" + std::to_string(i));
            row.transform().SetPosition({0, -5.0f * static_cast<float>(i + 1), 0});
            row.AddComponent<Slide>().speed = (i % 2 ? 0.07f : -0.05f);
            for (int j = 0; j < 10; ++j) {
                auto& block = w.CreateObject("b" + std::to_string(i) + "_" + std::to_string(j),
                                             &row.transform());
                block.transform().SetLocalPosition({-12.0f + 3.0f * static_cast<float>(j), 0, 0});
                auto& box = block.AddComponent<BoxCollider>();
                box.SetSize({3, 1, 1});
                // A fixed pattern without random numbers: row 0 has triggers at j = 0, 4 and 8,
                // row 1 at 3 and 7.
                box.isTrigger = (i * 7 + j * 3) % 4 == 0;
                block.AddComponent<Recorder>().log = &log;
            }
        }
        auto& ball = w.CreateObject("ball");
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        ball.AddComponent<Recorder>().log = &log;
        ball.AddComponent<Bouncer>();
        for (int f = 0; f < 600; ++f) {
            w.Step();
            // The exact bits of the height, as rounding to decimal text could hide a small
            // difference.
            trace << std::bit_cast<std::uint32_t>(ball.transform().position().y) << ' ';
        }
    }
    for (const auto& line : log) trace << line << '\n';
    return trace.str();
}

}  // namespace

TEST(PhysicsDeterminism, SameSceneGivesTheSameRun) {
    std::string first = RunShaft();
    // The second run builds a new world in the same process, so state left over from the first, or
    // an order that depends on addresses, could show up as a difference.
    EXPECT_EQ(first, RunShaft());
    // The run exercises every kind of callback.
    EXPECT_NE(first.find("ball enter"), std::string::npos);
    EXPECT_NE(first.find("ball exit"), std::string::npos);
    EXPECT_NE(first.find("ball trigger"), std::string::npos);
}
