#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_frame.h"
#include "support/shaft_harness.h"

using harness::Shaft;

namespace {

// The ease toward 0 written out once more, in doubles, as a reference.
double Ease(double speed, double& vel, double smooth, double dt) {
    // The polynomial approximates exp(x), so e is the decay over one step. The velocity carries
    // over from call to call, so a caller has to pass the same variable for the whole ease.
    double s = std::max(0.0001, smooth), w = 2 / s, x = w * dt;
    double e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    double temp = (vel + w * speed) * dt;
    vel = (vel - w * temp) * e;
    double r = (speed + temp) * e;
    // A result that reaches or crosses zero ends the ease, with the velocity cleared so that the
    // next call doesn't start moving again.
    if ((speed < 0 && r > 0) || (speed >= 0 && r <= 0)) r = vel = 0;
    return r;
}

}  // namespace

TEST(SwipeManager, SmoothingMatchesTheCriticallyDampedEase) {
    float speed = 1.2f, vel = 0;
    double refSpeed = 1.2, refVel = 0;
    for (int i = 0; i < 40; ++i) {
        speed = SwipeManager::SmoothToZero(speed, vel, 0.1f, 1.0f / 60);
        refSpeed = Ease(refSpeed, refVel, 0.1, 1.0 / 60);
        // Both sides feed on their own previous results, so float rounding can build up over the
        // frames; hence a tolerance.
        EXPECT_NEAR(speed, refSpeed, 1e-5) << i;
        EXPECT_NEAR(vel, refVel, 1e-4) << i;
    }
    EXPECT_GE(speed, 0.0f);
}

TEST(SwipeManager, OvershootGuardAndAStoppedClock) {
    float vel = -100;  // a velocity that would carry a small speed past zero
    // With w = 2 / 0.1 = 20 the step is (-100 + 20 * 0.01) / 60, about -1.66, which carries 0.01
    // far below zero.
    EXPECT_EQ(SwipeManager::SmoothToZero(0.01f, vel, 0.1f, 1.0f / 60), 0.0f);
    EXPECT_EQ(vel, 0.0f);
    vel = 100;
    EXPECT_EQ(SwipeManager::SmoothToZero(-0.01f, vel, 0.1f, 1.0f / 60), 0.0f);
    // At time scale 0 the speed and its state stay, except that 0 stays 0 with no velocity.
    vel = 0.3f;
    EXPECT_EQ(SwipeManager::SmoothToZero(0.5f, vel, 0.1f, 0), 0.5f);
    EXPECT_EQ(vel, 0.3f);
    vel = 0.3f;
    EXPECT_EQ(SwipeManager::SmoothToZero(0.0f, vel, 0.1f, 0), 0.0f);
    EXPECT_EQ(vel, 0.0f);
}

TEST(SwipeManager, OnlyTheFirstTouchMovingSetsTheSpeed) {
    Shaft shaft;
    SwipeManager& s = shaft.swipe();
    EXPECT_FLOAT_EQ(s.inverseScreenDpi, 1.0f / 160.0f);  // headless screens report no density
    shaft.FingerDown({300, 600});
    EXPECT_EQ(s.horizontalSpeed, 0.0f);
    shaft.FingerMoveBy(32);  // 0.2 inch
    float first = s.horizontalSpeed;
    // 32 pixels at 160 per inch are 0.2 inch. The speed set from that is already eased once in the
    // same frame, so the expected value passes through SmoothToZero too, starting from a throwaway
    // velocity of 0.
    EXPECT_NEAR(first,
                SwipeManager::SmoothToZero(0.2f * s.multiplier, *std::make_unique<float>(0),
                                           s.smoothTime, 1.0f / 60),
                1e-5f);
    // A finger that stays still lets the speed ease.
    shaft.FingerMoveBy(0);
    EXPECT_LT(s.horizontalSpeed, first);
    EXPECT_GT(s.horizontalSpeed, 0.0f);
    shaft.FingerUp();

    // Two fingers: the second one's movement is ignored.
    shaft.Step(60);
    ASSERT_NEAR(s.horizontalSpeed, 0.0f, 1e-6f);
    // The ease may leave a tiny remainder; an exact 0 lets the check after the two-finger frames
    // demand equality.
    s.horizontalSpeed = 0;
    engine::InputFrame f;
    f.fingers = {{0, {300, 600}, false, false}, {1, {500, 600}, false, false}};
    shaft.backend.Queue(f);
    f.fingers = {{0, {300, 600}, false, false}, {1, {600, 600}, false, false}};
    shaft.backend.Queue(f);
    shaft.Step(2);
    EXPECT_EQ(s.horizontalSpeed, 0.0f);
    EXPECT_EQ(shaft.world.GetSystem<engine::Input>().touchCount(), 2);
    // ...while the first one's movement counts with a second finger resting beside it.
    f.fingers = {{0, {332, 600}, false, false}, {1, {600, 600}, false, false}};
    shaft.backend.Queue(f);
    shaft.Step(1);
    EXPECT_GT(s.horizontalSpeed, 0.0f);
}

// Stopping gates the HorizontalSpeed() accessor, not the input. The field goes on following the
// finger, so releasing the stop exposes the current speed without a new movement.
TEST(SwipeManager, StoppingZeroesTheStateAndReadersSeeZeroUntilReleased) {
    Shaft shaft;
    SwipeManager& s = shaft.swipe();
    shaft.FingerDown({300, 600});
    shaft.FingerMoveBy(40);
    ASSERT_GT(s.horizontalSpeed, 0.0f);
    s.SetIsStopped(true);
    EXPECT_EQ(s.horizontalSpeed, 0.0f);
    EXPECT_EQ(s.horizontalAcceleration, 0.0f);
    shaft.FingerMoveBy(40);
    EXPECT_GT(s.horizontalSpeed, 0.0f);  // reading goes on
    EXPECT_EQ(s.HorizontalSpeed(), 0.0f);
    s.SetIsStopped(false);
    EXPECT_GT(s.HorizontalSpeed(), 0.0f);
}

TEST(SwipeManager, AFingerWidthDragMovesTheRowsAboutOneBlock) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(2));
    float before = shaft.RowOffset(0);
    shaft.FingerDown({300, 600});
    for (int i = 0; i < 8; ++i) shaft.FingerMoveBy(12);  // 96 px: 0.6 inch at 160 dpi
    shaft.FingerUp();
    // The speed eases out after the finger lifts, so the rows need time to coast before their
    // offset is measured.
    shaft.Step(60);
    EXPECT_NEAR(shaft.RowOffset(0) - before, 3.0f, 0.75f);
}

TEST(CameraControl, FollowsDownwardsAndNeverRises) {
    Shaft shaft;
    CameraControl& cam = shaft.camera();
    engine::Transform& ball = shaft.player().transform();
    float z = cam.transform().position().z;
    ball.SetPosition({0, -20, 0});
    cam.Update();
    EXPECT_FLOAT_EQ(cam.transform().position().y, -20 + cam.offset);
    EXPECT_FLOAT_EQ(cam.transform().position().z, z);
    // The ball rises by 5 but the camera keeps the height it took at -20, so bounces don't move
    // the view.
    ball.SetPosition({0, -15, 0});
    cam.Update();
    EXPECT_FLOAT_EQ(cam.transform().position().y, -20 + cam.offset);
}

TEST(SwipeManager, RowsMoveInTheFrameOfTheDragWhateverTheCreationOrder) {
    Shaft shaft;
    shaft.Generate(harness::PlainLevel(2));
    // A swipe made after the level generator: its declared place still puts it first.
    shaft.world.DestroyImmediate(shaft.swipe());
    auto& late = shaft.world.CreateObject("LateSwipe").AddComponent<SwipeManager>();
    shaft.generator().swipeManager = &late;
    shaft.Step();
    shaft.FingerDown({300, 600});
    const float before = shaft.RowOffset(0);
    shaft.FingerMoveBy(32);
    ASSERT_GT(late.horizontalSpeed, 0.0f);
    EXPECT_GT(shaft.RowOffset(0), before);  // in the same frame as the drag
}
