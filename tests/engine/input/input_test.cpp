#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/errors.h"

using namespace engine;

namespace {

// Feeds one report per frame the way a backend's PollInput does.
class ReportingBackend : public Backend {
  public:
    std::vector<InputFrame> frames;  // one per frame; frames past the end send no report
    // Counts polls, not reports used: it also goes up when no report is left, so frames must be
    // filled before the first step.
    std::size_t next = 0;
    double NextFrameDelta() override { return 0.02; }
    void PollInput(World& world) override {
        if (next < frames.size()) world.GetSystem<Input>().Apply(frames[next]);
        ++next;
    }
};

// No keys are held in such a report, so a key held before it would read as released.
InputFrame Fingers(std::vector<FingerSample> fingers) {
    InputFrame f;
    f.fingers = std::move(fingers);
    return f;
}

// held is the state at the time of the report; pressed and released name changes since the last
// one, so a key that went down and up in between is still seen.
InputFrame Keys(std::vector<KeyCode> held, std::vector<KeyCode> pressed = {},
                std::vector<KeyCode> released = {}) {
    InputFrame f;
    f.keysHeld = std::move(held);
    f.keysPressed = std::move(pressed);
    f.keysReleased = std::move(released);
    return f;
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { world.SetBackend(&backend); }
    Input& input() { return world.GetSystem<Input>(); }
    World world;
    ReportingBackend backend;
};

}  // namespace

TEST_F(InputTest, TouchPhasesAndDeltasFollowTheFinger) {
    // From (100, 200) to (130, 190) is a delta of (30, -10), and the same place again is
    // Stationary. The fourth sample both moves by 10 and carries the released flag, so Ended has a
    // delta of (10, 0).
    backend.frames = {Fingers({{0, {100, 200}}}), Fingers({{0, {130, 190}}}),
                      Fingers({{0, {130, 190}}}), Fingers({{0, {140, 190}, true}}), Fingers({})};
    struct Expect {
        TouchPhase phase;
        Vector2 position, delta;
    };
    const Expect expected[] = {{TouchPhase::Began, {100, 200}, {0, 0}},
                               {TouchPhase::Moved, {130, 190}, {30, -10}},
                               {TouchPhase::Stationary, {130, 190}, {0, 0}},
                               {TouchPhase::Ended, {140, 190}, {10, 0}}};
    for (const Expect& e : expected) {
        world.Step();
        ASSERT_EQ(input().touchCount(), 1);
        const Touch& t = input().GetTouch(0);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        EXPECT_EQ(t.fingerId, 0);
    }
    world.Step();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_THROW(input().GetTouch(0), ArgumentOutOfRangeException);
    EXPECT_THROW(input().GetTouch(-1), ArgumentOutOfRangeException);
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEnded) {
    // A new finger already marked as released. One frame cannot show both phases, so Input gives
    // Began now and holds Ended back for the next step.
    backend.frames = {Fingers({{3, {50, 50}, true}})};
    world.Step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    world.Step();  // no report: the pending release still comes
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, FramesWithoutAReportKeepFingersStillAndKeysHeld) {
    InputFrame f = Fingers({{0, {10, 10}}});
    f.keysHeld = {KeyCode::Space};
    backend.frames = {f};
    world.Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
    world.Step();  // no report
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(input().GetKey(KeyCode::Space));
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, AFingerLostWithoutReleaseIsCanceledAndTheFirstFingerStaysFirst) {
    // The second report lists finger 1 before finger 0, yet index 0 stays with finger 0. The third
    // leaves finger 0 out with no released flag, which gives Canceled for one frame; only then
    // does finger 1 move up to index 0.
    backend.frames = {Fingers({{0, {1, 1}}}), Fingers({{1, {9, 9}}, {0, {2, 1}}}),
                      Fingers({{1, {9, 9}}}), Fingers({{1, {9, 9}}})};
    world.Step();
    world.Step();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);  // on the screen first, reported second
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(1).fingerId, 1);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
    world.Step();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, KeysGoDownAndUpOncePerChange) {
    backend.frames = {Keys({KeyCode::F12}), Keys({KeyCode::F12}), Keys({}),
                      // pressed and released between two reports
                      Keys({}, {KeyCode::Escape}, {KeyCode::Escape})};
    world.Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(input().GetKey(KeyCode::F12));
    EXPECT_FALSE(input().GetKeyUp(KeyCode::F12));
    EXPECT_TRUE(input().anyKeyDown());
    world.Step();
    EXPECT_FALSE(input().GetKeyDown(KeyCode::F12));
    EXPECT_TRUE(input().GetKey(KeyCode::F12));
    world.Step();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::F12));
    EXPECT_FALSE(input().GetKey(KeyCode::F12));
    EXPECT_FALSE(input().anyKey());
    world.Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input().GetKey(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    InputFrame down;
    down.mousePosition = {5, 6};
    down.mouseButtonsHeld[0] = true;
    InputFrame up;
    // No button is set here, and that absence is what makes button 0 read as released.
    up.mousePosition = {7, 8};
    backend.frames = {down, up};
    world.Step();
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_TRUE(input().GetMouseButton(0));
    EXPECT_FALSE(input().GetMouseButton(1));
    EXPECT_FALSE(input().GetMouseButton(7));
    world.Step();
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_EQ(input().mousePosition(), Vector2(7, 8));
}

TEST_F(InputTest, ASecondReportInOneFrameReplacesTheFirst) {
    // Starts a frame with no report, so both Apply calls below fall into the same one. The second
    // is compared with the state before the first: the finger is still Began, at (4, 0), and not
    // Moved by 4.
    world.Step();
    InputFrame a = Fingers({{0, {0, 0}}});
    world.GetSystem<Input>().Apply(a);
    InputFrame b = Fingers({{0, {4, 0}}});
    world.GetSystem<Input>().Apply(b);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(0).position, Vector2(4, 0));
}

TEST(KeyNameTest, NamesKeys) {
    EXPECT_EQ(KeyName(KeyCode::F12), "F12");
    EXPECT_EQ(KeyName(KeyCode::F1), "F1");
    EXPECT_EQ(KeyName(KeyCode::A), "A");
    EXPECT_EQ(KeyName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(KeyName(KeyCode::Escape), "Escape");
    // A value with no name of its own gives None instead of failing.
    EXPECT_EQ(KeyName(static_cast<KeyCode>(9999)), "None");
}
