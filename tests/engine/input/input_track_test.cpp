// The input track: a run recorded at the backend's edge and played back into another world
// gives the game the same input state, frame by frame; uneven steps are put on the grid and
// come back exactly; damage is refused with a reason.
#include "engine/input/input_track.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/frame_player.h"
#include "engine/input/frame_recorder.h"
#include "engine/input/input.h"

using namespace engine;

namespace {

// A backend whose frames take the given real steps, one after another (then 1/60 s).
class UnevenBackend : public Backend {
  public:
    std::vector<double> steps;
    std::size_t next = 0;
    std::vector<InputFrame> reports;  // one per frame while they last
    double NextFrameDelta() override { return next < steps.size() ? steps[next++] : 1.0 / 60.0; }
    void PollInput(World& world) override {
        const auto f = static_cast<std::size_t>(world.time().frameCount() - 1);
        if (f < reports.size()) world.GetSystem<Input>().Apply(reports[f]);
    }
};

// What the game can read of the input in a frame.
struct Seen {
    std::vector<Touch> touches;
    std::vector<bool> keys;  // held, down, up of a few keys
    Vector2 mouse;
    bool focusLost;
    double time, real;
    bool operator==(const Seen& o) const {
        if (touches.size() != o.touches.size()) return false;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Touch &a = touches[i], &b = o.touches[i];
            if (a.fingerId != b.fingerId || a.phase != b.phase || a.position.x != b.position.x ||
                a.position.y != b.position.y || a.deltaPosition.x != b.deltaPosition.x ||
                a.deltaTime != b.deltaTime)
                return false;
        }
        return keys == o.keys && mouse.x == o.mouse.x && mouse.y == o.mouse.y &&
               focusLost == o.focusLost && time == o.time && real == o.real;
    }
};

Seen Look(World& world) {
    const Input& in = world.GetSystem<Input>();
    Seen s{in.touches(),        {},
           in.mousePosition(),  in.focusLost(),
           world.time().time(), world.time().realtimeSinceStartup()};
    for (KeyCode k : {KeyCode::Space, KeyCode::F9, KeyCode::LeftArrow}) {
        s.keys.push_back(in.GetKey(k));
        s.keys.push_back(in.GetKeyDown(k));
        s.keys.push_back(in.GetKeyUp(k));
    }
    s.keys.push_back(in.GetMouseButtonDown(0));
    return s;
}

// A scripted minute of play: a drag with uneven moves, a tap inside a frame, keys, the mouse.
void Script(HeadlessBackend& b) {
    b.Idle(3);
    b.Drag({360.3f, 400.0f}, {471.77f, 402.5f}, 40);
    b.Tap({100.0f, 1200.0f});
    b.Idle(10);
    b.HoldKey(KeyCode::LeftArrow, 12);
    b.PressKey(KeyCode::Space);
    b.MoveMouse({10.5f, 20.25f});
    b.Click({11, 21});
    InputFrame quick;  // down and up within one frame, with focus lost
    quick.fingers.push_back({3, {50, 60}, true, false});
    quick.focusLost = true;
    b.Queue(quick);
    b.Idle(200);
}

}  // namespace

TEST(InputTrack, ReplayGivesTheSameInputEveryFrame) {
    constexpr int kFrames = 320;
    std::string track;
    std::vector<Seen> recorded;
    {
        World world;
        HeadlessBackend backend;
        backend.Attach(world);
        FrameRecorder recorder(world, {.nominalStep = 1.0 / 60.0});
        Script(backend);
        for (int i = 0; i < kFrames; ++i) {
            world.Step();
            recorded.push_back(Look(world));
        }
        track = recorder.Track();
        EXPECT_EQ(recorder.framesRecorded(), kFrames);
    }
    // Frames where nothing changes cost nothing: the script's changes end by its 77th frame.
    TrackReader reader(track, 1.0 / 60.0);
    TrackFrame entry;
    std::int64_t last = 0;
    while (reader.Next(entry)) last = entry.frame;
    EXPECT_GT(last, 70);
    EXPECT_LE(last, 77);
    World world;
    HeadlessBackend backend;
    backend.Attach(world);
    FramePlayer player(world, track, 1.0 / 60.0, kFrames);
    for (int i = 0; i < kFrames; ++i) {
        world.Step();
        ASSERT_EQ(Look(world), recorded[static_cast<std::size_t>(i)]) << "frame " << i + 1;
    }
}

TEST(InputTrack, UnevenStepsGoOnTheGridAndComeBackExactly) {
    std::string track;
    std::vector<double> times;
    {
        World world;
        UnevenBackend backend;
        backend.steps = {0.0171, 0.0163, 0.0169, 0.0332, 0.25, 0.0, 0.0166};
        world.SetBackend(&backend);
        FrameRecorder recorder(world, {.nominalStep = 1.0 / 60.0, .gridSteps = true});
        double real = 0;
        for (std::size_t i = 0; i < backend.steps.size(); ++i) {
            world.Step();
            times.push_back(world.time().realtimeSinceStartup());
            real += backend.steps[i];
            // Game time never falls behind real time by more than half a grid step.
            EXPECT_NEAR(world.time().realtimeSinceStartup(), real, 1.0 / 480.0 + 1e-9);
            const double quarters = world.time().unscaledDeltaTime() / (1.0 / 240.0);
            EXPECT_NEAR(quarters, std::round(quarters), 1e-3);
        }
        track = recorder.Track();
    }
    World world;
    UnevenBackend backend;
    world.SetBackend(&backend);
    FramePlayer player(world, track, 1.0 / 60.0, static_cast<std::int64_t>(times.size()));
    for (double t : times) {
        world.Step();
        EXPECT_EQ(world.time().realtimeSinceStartup(), t);
    }
}

TEST(InputTrack, ScreenChangesAreReplayed) {
    std::string track;
    {
        World world;
        HeadlessBackend backend;
        backend.Attach(world);
        FrameRecorder recorder(world, {});
        world.Step(2);
        world.GetSystem<Screen>().SetResolution(1280, 720);
        world.GetSystem<Screen>().SetOrientation(ScreenOrientation::LandscapeLeft);
        world.Step(2);
        track = recorder.Track();
    }
    World world;
    HeadlessBackend backend;
    backend.Attach(world);
    FramePlayer player(world, track, 1.0 / 60.0, 4);
    world.Step(4);
    EXPECT_EQ(world.GetSystem<Screen>().width(), 1280);
    EXPECT_EQ(world.GetSystem<Screen>().orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(InputTrack, DamageIsRefusedWithItsReason) {
    TrackWriter writer(1.0 / 60.0);
    InputFrame f;
    f.fingers.push_back({0, {100, 200}, false, false});
    f.keysHeld.push_back(KeyCode::A);
    writer.Add({.frame = 5, .step = 0.02, .input = f});
    const std::string good = writer.bytes();
    struct Case {
        std::string bytes;
        const char* says;
    };
    // A track starts with its steps (a count, then one code a frame), then its entries.
    const std::vector<Case> cases = {
        {good.substr(0, good.size() - 1), "ends in the middle"},
        {std::string("\x05\x05\x05", 3), "ends in the middle"},
        {std::string("\x00\x00\x04", 3), "out of order"},
        {std::string("\x00\x01\x00", 3), "empty frame"},
        {std::string("\x00\x01\x04\x7f", 4), "too many fingers"},
        {std::string("\x00\x01\x02\x00\x05", 5), "screen size"},
        {std::string("\x00\x01\x20\xff\x7f", 5), "mouse buttons"},
        {std::string("\x01\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 12), "too long"},
        {std::string("\x01\x00\x00\x00\x00\x00\x00\x00\xf0\xff", 10), "time step out of range"},
    };
    for (const Case& c : cases) {
        try {
            TrackReader reader(c.bytes, 1.0 / 60.0);
            TrackFrame out;
            while (reader.Next(out)) {
            }
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const TrackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    World world;
    HeadlessBackend backend;
    backend.Attach(world);
    // An entry past the recording's last frame is damage too, found before anything changes.
    EXPECT_THROW(FramePlayer(world, good, 1.0 / 60.0, 4), TrackError);
    EXPECT_EQ(world.backend(), &backend);
}
