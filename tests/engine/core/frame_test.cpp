#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog;

struct Recorder : ComponentOf<Recorder> {
    std::string id;
    void Awake() override { gLog->push_back(id + ".Awake"); }
    void OnEnable() override { gLog->push_back(id + ".OnEnable"); }
    void Start() override { gLog->push_back(id + ".Start"); }
    void FixedUpdate() override { gLog->push_back(id + ".FixedUpdate"); }
    void Update() override { gLog->push_back(id + ".Update"); }
    void OnDisable() override { gLog->push_back(id + ".OnDisable"); }
    void OnDestroy() override { gLog->push_back(id + ".OnDestroy"); }
};

struct Probe : System {
    void FixedStep(World&, float) override { gLog->push_back("physics"); }
    void BeginFrame(World&) override { gLog->push_back("input"); }
    void LateFrame(World&) override { gLog->push_back("draw"); }
    void EndFrame(World&) override { gLog->push_back("end"); }
};

Routine LogEachFrame() {
    for (;;) {
        gLog->push_back("routine");
        co_await NextFrame{};
    }
}

struct WithRoutine : ComponentOf<WithRoutine> {
    void Start() override { StartRoutine(LogEachFrame()); }
};

struct Counter : ComponentOf<Counter> {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

}  // namespace

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog = &log; }
    std::vector<std::string> log;
    World world;
};

TEST_F(FrameTest, FrameOrderIsPhysicsInputUpdateRoutinesDrawEnd) {
    world.SetFixedRealStep(0.02);  // exactly one physics step per frame
    world.GetSystem<Probe>();
    world.RegisterScene(0, [](World& w) {
        auto& go = w.CreateObject("A");
        go.AddComponent<Recorder>().id = "a";
        go.AddComponent<WithRoutine>();
    });
    world.LoadSceneNow(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "routine", "a.FixedUpdate", "physics",
                                             "input", "a.Update", "draw", "end"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "physics", "input", "a.Update",
                                             "routine", "draw", "end"}));
}

TEST_F(FrameTest, PhysicsStepsFollowTheTimeScale) {
    struct Case {
        float scale;
        int frames;
        int steps;
    } cases[] = {
        {1.0f, 60, 50},
        {0.5f, 60, 25},
        {0.0f, 60, 0},
        {2.0f, 60, 100},
    };
    for (const auto& c : cases) {
        World w;
        auto& counter = w.CreateObject("C").AddComponent<Counter>();
        w.time().SetTimeScale(c.scale);
        w.Step(c.frames);
        EXPECT_EQ(counter.fixed, c.steps) << "scale " << c.scale;
        EXPECT_NEAR(w.time().time(), c.frames / 60.0 * c.scale, 1e-9);
        EXPECT_NEAR(w.time().realtimeSinceStartup(), c.frames / 60.0, 1e-9);
    }
}

TEST_F(FrameTest, HugeLagIsCappedNotCaughtUp) {
    auto& counter = world.CreateObject("C").AddComponent<Counter>();
    world.SetFixedRealStep(5.0);  // one frame of five seconds
    world.Step();
    // Game time per frame is capped at a third of a second: 16 steps, then the cap of 8.
    EXPECT_EQ(counter.fixed, 8);
    EXPECT_NEAR(world.time().deltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(world.time().unscaledDeltaTime(), 5.0, 1e-6);
}

TEST_F(FrameTest, SceneReloadKeepsSurvivorAndRebuildsTheRest) {
    int builds = 0;
    world.RegisterScene(0, [&](World& w) {
        ++builds;
        w.CreateObject("Scene").AddComponent<Recorder>().id = "scene" + std::to_string(builds);
        if (builds == 1) {
            auto& keep = w.CreateObject("Keeper");
            keep.AddComponent<Recorder>().id = "keeper";
            w.DontDestroyOnLoad(keep);
        }
    });
    world.LoadSceneNow(0);
    Handle<GameObject> keeper(world.Find("Keeper"));
    Handle<GameObject> first(world.Find("Scene"));
    world.time().SetTimeScale(1);
    world.Step(30);
    log.clear();
    world.LoadScene(0);
    EXPECT_TRUE(first);  // only at the end of the frame
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(keeper);
    EXPECT_NE(world.Find("Scene"), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_NEAR(world.time().timeSinceLevelLoad(), 0.0, 1e-9);
    EXPECT_NE(std::find(log.begin(), log.end(), "scene1.OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "keeper.OnDestroy"), log.end());
    EXPECT_THROW(world.LoadScene(7), ArgumentException);
}

#include "../platform/platform_test_support.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/player_prefs.h"

TEST(FramePreferences, ChangesReachTheDiskByTheEndOfTheFrameAndAtShutdown) {
    platform_test::TempDir dir;
    Device::SetDataDirectory(dir.path());
    PlayerPrefs::ResetForTests();
    {
        World world;
        struct Writer : ComponentOf<Writer> {
            int n = 0;
            void Update() override { PlayerPrefs::SetInt("frames", ++n); }
        };
        world.CreateObject("w").AddComponent<Writer>();
        world.Step();
        EXPECT_NE(File::ReadAllText(PlayerPrefs::FilePath()).find("\"frames\":1"),
                  std::string::npos);
        world.Step();
        PlayerPrefs::SetString("last", "bye");
    }  // the world shuts down: the last change is saved too
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("frames"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("last"), "bye");
    PlayerPrefs::ResetForTests();
    Device::ResetForTests();
}

TEST(FrameSystems, AHookMayCreateAnotherSystem) {
    struct Late : System {
        int frames = 0;
        void EndFrame(World&) override { ++frames; }
    };
    struct Maker : System {
        void BeginFrame(World& w) override { w.GetSystem<Late>(); }
    };
    World world;
    world.GetSystem<Maker>();
    world.Step(8);
    EXPECT_EQ(world.GetSystem<Late>().frames, 8);
}

TEST(FrameSystems, EachIsCalledForEveryPartItsClassOrABaseOfItTakesPartIn) {
    // A system is called only for the parts of the frame its class declares: one declared by a
    // base between it and System counts as its own.
    struct Counting : System {
        int fixed = 0, begins = 0, lates = 0, ends = 0, shutdowns = 0;
        void FixedStep(World&, float) override { ++fixed; }
        void LateFrame(World&) override { ++lates; }
    };
    struct Derived final : Counting {
        void BeginFrame(World&) override { ++begins; }
        void EndFrame(World&) override { ++ends; }
        void Shutdown(World&) override { ++shutdowns; }
    };
    struct Plain final : Counting {};
    World world;
    world.SetFixedRealStep(0.02);  // one physics step a frame
    world.Step(3);
    Derived& d = world.GetSystem<Derived>();
    Plain& p = world.GetSystem<Plain>();
    world.Step(4);
    EXPECT_EQ(d.fixed, 4);
    EXPECT_EQ(d.begins, 4);
    EXPECT_EQ(d.lates, 4);
    EXPECT_EQ(d.ends, 4);
    EXPECT_EQ(p.fixed, 4);
    EXPECT_EQ(p.lates, 4);
    world.Shutdown();
    EXPECT_EQ(d.shutdowns, 1);
}

namespace {
struct First : System {
    void BeginFrame(World&) override { gLog->push_back("first"); }
};
struct Second : System {
    void BeginFrame(World& w) override {
        gLog->push_back("second");
        w.GetSystem<First>();  // already there: nothing changes
    }
};
struct Third : System {
    void BeginFrame(World&) override { gLog->push_back("third"); }
};
struct Maker : System {
    // Makes a system that the declared order puts before it, in the middle of the input phase.
    void BeginFrame(World& w) override {
        gLog->push_back("maker");
        w.GetSystem<Second>();
    }
};
}  // namespace

template <>
struct engine::FrameOrder<First> {
    static constexpr int rank = 10;
};
template <>
struct engine::FrameOrder<Second> {
    static constexpr int rank = 11;
};
template <>
struct engine::FrameOrder<Maker> {
    static constexpr int rank = 12;
};

TEST_F(FrameTest, SystemsRunInTheirDeclaredOrderWhateverOrderTheyCameIn) {
    world.GetSystem<Third>();  // not in the declared order: after every declared one
    world.GetSystem<Maker>();
    world.GetSystem<First>();
    world.Step();
    // Second, made by Maker during the phase, takes its place before Maker; nothing runs twice.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "maker", "third"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "maker", "third"}));
}

namespace {

// The key the next Keyed takes: a class's key is fixed before it joins the world.
int gNextKey = 0;

// Logs its Update under its id; its key places it in the frame.
struct Keyed : ComponentOf<Keyed> {
    std::string id;
    int key = gNextKey;
    std::string spawn;  // made during its first Update, with spawnKey
    int spawnKey = 0;
    int UpdateOrder() const override { return key; }
    void Update() override;
};

void Keyed::Update() {
    gLog->push_back(id);
    if (spawn.empty()) return;
    gNextKey = spawnKey;
    auto& made = world().CreateObject(spawn).AddComponent<Keyed>();
    made.id = spawn;
    spawn.clear();
}

}  // namespace

TEST_F(FrameTest, UpdatesFollowTheirKeysThenCreationOrder) {
    const auto add = [&](const char* id, int key) -> Keyed& {
        gNextKey = key;
        auto& k = world.CreateObject(id).AddComponent<Keyed>();
        k.id = id;
        return k;
    };
    add("rows", 0);
    add("camera", 0);
    Keyed& swipe = add("swipe", -100);
    add("late", 50);
    // Made during the frame with a key ahead of the one running: it runs from the next frame, and
    // nothing runs twice.
    swipe.spawn = "early";
    swipe.spawnKey = -200;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"swipe", "rows", "camera", "late"}));
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "swipe", "rows", "camera", "late"}));
}

TEST_F(FrameTest, ASuspendedWorldKeepsItsRealTimeButPassesNoGameTime) {
    auto& counter = world.CreateObject("c").AddComponent<Counter>();
    gNextKey = 0;
    auto& keyed = world.CreateObject("k").AddComponent<Keyed>();
    keyed.id = "game";
    world.time().SetTimeScale(0.5f);
    world.Step(3);
    const int fixed = counter.fixed;
    const double game = world.time().time(), real = world.time().realtimeSinceStartup();
    log.clear();
    world.SetSuspended(true);
    world.Step(6);
    EXPECT_EQ(counter.fixed, fixed);
    EXPECT_EQ(world.time().time(), game);
    EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup(), real + 0.1);
    EXPECT_TRUE(log.empty());      // no Update for the game under the overlay
    world.time().SetTimeScale(1);  // the game's scale, kept for the resume
    world.SetSuspended(false);
    world.Step(6);
    EXPECT_NEAR(world.time().time(), game + 0.1, 1e-9);
    EXPECT_GT(counter.fixed, fixed);
    EXPECT_EQ(log.size(), 6u);
}
