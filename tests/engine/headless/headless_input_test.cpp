#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/screen_capture.h"

using namespace engine;

namespace {

struct Seen {
    // A frame with no touch keeps the defaults, so phase, position and firstFinger only mean
    // something when touches is above zero.
    int touches = 0;
    TouchPhase phase = TouchPhase::Canceled;
    Vector2 position, delta;
    int firstFinger = -1;
    bool f12Down = false, f12Held = false, f12Up = false;
};

// Reads input in its frame call, as game components do.
struct InputLog : ComponentOf<InputLog> {
    // Must be set before the first step, as Update writes through it.
    std::vector<Seen>* log = nullptr;
    void Update() override {
        auto& input = world().GetSystem<Input>();
        Seen s;
        s.touches = input.touchCount();
        if (s.touches > 0) {
            const Touch& t = input.GetTouch(0);
            s.phase = t.phase;
            s.position = t.position;
            s.delta = t.deltaPosition;
            s.firstFinger = t.fingerId;
        }
        s.f12Down = input.GetKeyDown(KeyCode::F12);
        s.f12Held = input.GetKey(KeyCode::F12);
        s.f12Up = input.GetKeyUp(KeyCode::F12);
        log->push_back(s);
    }
};

class HeadlessInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend.Attach(world);
        world.CreateObject("Log").AddComponent<InputLog>().log = &log;
    }
    World world;
    HeadlessBackend backend;
    std::vector<Seen> log;
};

}  // namespace

TEST_F(HeadlessInputTest, ADragReadsBackWithItsPhasesAndPerFrameDeltas) {
    // One frame for the press, four for the moves and one for the release make 6. Each move covers
    // (300 - 100) / 4 = 50 in x and (640 - 600) / 4 = 10 in y. The seventh step finds the queue
    // used up.
    backend.Drag({100, 600}, {300, 640}, 4);
    EXPECT_EQ(backend.pendingInputFrames(), 6u);
    world.Step(7);
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[0].phase, TouchPhase::Began);
    EXPECT_EQ(log[0].position, Vector2(100, 600));
    EXPECT_EQ(log[0].delta, Vector2(0, 0));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(log[k].phase, TouchPhase::Moved) << k;
        EXPECT_EQ(log[k].delta, Vector2(50, 10)) << k;
        EXPECT_EQ(log[k].position, Vector2(100 + 50.0f * float(k), 600 + 10.0f * float(k))) << k;
    }
    EXPECT_EQ(log[5].phase, TouchPhase::Ended);
    EXPECT_EQ(log[5].position, Vector2(300, 640));
    EXPECT_EQ(log[5].delta, Vector2(0, 0));
    EXPECT_EQ(log[6].touches, 0);
    EXPECT_THROW(backend.Drag({0, 0}, {1, 1}, 0), ArgumentOutOfRangeException);
}

TEST_F(HeadlessInputTest, TapsKeysAndScriptsInSequence) {
    backend.Tap({10, 20});
    backend.PressKey(KeyCode::F12);
    backend.HoldKey(KeyCode::F12, 3);
    // Two frames for the tap, two for the key press, four for the hold with its release, and one
    // spare: log entries 0-1, 2-3, 4-7 and 8.
    world.Step(2 + 2 + 4 + 1);
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[0].phase, TouchPhase::Began);
    EXPECT_EQ(log[1].phase, TouchPhase::Ended);
    EXPECT_EQ(log[2].touches, 0);
    // Pressed: down and held one frame, released the next.
    EXPECT_TRUE(log[2].f12Down && log[2].f12Held && !log[2].f12Up);
    EXPECT_TRUE(!log[3].f12Down && !log[3].f12Held && log[3].f12Up);
    // Held three frames: released only once, after them.
    int releases = 0;
    for (int i = 4; i < 9; ++i) releases += log[i].f12Up;
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(log[7].f12Up);
    EXPECT_TRUE(log[6].f12Held);
    EXPECT_FALSE(log[8].f12Held);
}

TEST_F(HeadlessInputTest, OnlyTheFirstOfTwoFingersIsFirst) {
    InputFrame two;
    two.fingers = {{0, {100, 100}}, {1, {500, 500}}};
    backend.Queue(two);
    InputFrame moved = two;
    // Only finger 1 moves; finger 0 is reported again at the same place and so must read as
    // Stationary.
    moved.fingers[0].position = {100, 100};
    moved.fingers[1].position = {560, 500};
    backend.Queue(moved);
    world.Step(2);
    EXPECT_EQ(log[1].touches, 2);
    EXPECT_EQ(log[1].firstFinger, 0);
    EXPECT_EQ(log[1].phase, TouchPhase::Stationary);
    // The script left both fingers down: later frames carry them on.
    backend.Idle(2);
    // Two idle frames and one step past the end of the queue, so log[4] shows the fingers lasting
    // even when nothing is queued.
    world.Step(3);
    EXPECT_EQ(log[4].touches, 2);
}

TEST(HeadlessBackendTest, AFixedRealStepAndTheScreenItReports) {
    World world;
    HeadlessBackend backend;
    backend.Attach(world);
    EXPECT_EQ(world.backend(), &backend);
    // Sixty steps make one second, so the default frame lasts 1/60 s.
    world.Step(60);
    EXPECT_NEAR(world.time().realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_EQ(world.GetSystem<Screen>().width(), 720);
    EXPECT_EQ(world.GetSystem<Screen>().height(), 1280);
    EXPECT_EQ(world.GetSystem<Screen>().dpi(), Screen::kFallbackDpi);
    EXPECT_FALSE(world.quitRequested());
    backend.RequestQuit();
    EXPECT_TRUE(world.quitRequested());

    World other;
    HeadlessBackend::Settings s;
    s.frameSeconds = 0.05;
    s.width = 1080;
    s.height = 1920;
    s.dpi = 420;
    HeadlessBackend phone(s);
    other.SetBackend(&phone);  // not attached: the first frame sets the screen
    other.Step(4);
    EXPECT_NEAR(other.time().realtimeSinceStartup(), 0.2, 1e-9);
    EXPECT_EQ(other.GetSystem<Screen>().width(), 1080);
    EXPECT_EQ(other.GetSystem<Screen>().dpi(), 420);

    HeadlessBackend::Settings bad;
    bad.frameSeconds = 0;
    EXPECT_THROW(HeadlessBackend{bad}, ArgumentOutOfRangeException);
    // A valid frame time again, so that the second throw can only come from the height.
    bad.frameSeconds = 0.01;
    bad.height = 0;
    EXPECT_THROW(HeadlessBackend{bad}, ArgumentOutOfRangeException);
}

TEST(HeadlessBackendTest, AttachingCreatesTheFrameSystems) {
    World world;
    HeadlessBackend backend;
    backend.Attach(world);
    EXPECT_NE(world.FindSystem<Input>(), nullptr);
    EXPECT_NE(world.FindSystem<Screen>(), nullptr);
    EXPECT_NE(world.FindSystem<ScreenCapture>(), nullptr);
}
