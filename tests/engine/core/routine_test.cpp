#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/core/world.h"

using namespace engine;

namespace {

struct Host : ComponentOf<Host> {
    std::vector<std::string> log;
    bool flag = false;

    Routine Frames() {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame+1");
        co_await WaitFrames{3};
        log.push_back("frame+4");
    }
    Routine GameSeconds() {
        co_await WaitSeconds{0.5f};
        log.push_back("game");
    }
    Routine RealSeconds() {
        co_await WaitRealSeconds{0.5f};
        log.push_back("real");
    }
    Routine Until() {
        auto raised = [this] { return flag; };
        co_await WaitUntil{raised};
        log.push_back("until");
    }
    Routine Child() {
        log.push_back("child-start");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent-after-child");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine NestedForever() {
        co_await Forever();
        log.push_back("never");
    }
    // Destroys its own owner, then awaits a nested routine: nothing may start under it.
    Routine DestroysOwnerThenNests() {
        log.push_back("destroying");
        gameObject().world().DestroyImmediate(gameObject());
        co_await Child();
        log.push_back("never");
    }
    Routine StopsItself() {
        log.push_back("before");
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
};

}  // namespace

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenFrameWaits) {
    host.StartRoutine(host.Frames());
    EXPECT_EQ(host.log, (std::vector<std::string>{"start"}));
    world.Step();
    EXPECT_EQ(host.log.back(), "frame+1");
    world.Step(2);
    EXPECT_EQ(host.log.size(), 2u);
    world.Step();
    EXPECT_EQ(host.log.back(), "frame+4");
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
    world.time().SetTimeScale(0);
    host.StartRoutine(host.GameSeconds());
    host.StartRoutine(host.RealSeconds());
    world.Step(29);
    EXPECT_TRUE(host.log.empty());
    world.Step();  // 0.5 s of real time
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
    world.Step(600);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real"}));
    world.time().SetTimeScale(1);
    world.Step(30);
    EXPECT_EQ(host.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, ConditionAndNestedRoutines) {
    host.StartRoutine(host.Until());
    world.Step(3);
    EXPECT_TRUE(host.log.empty());
    host.flag = true;
    world.Step();
    EXPECT_EQ(host.log, (std::vector<std::string>{"until"}));
    host.log.clear();
    host.StartRoutine(host.Parent());
    EXPECT_EQ(host.log, (std::vector<std::string>{"child-start"}));
    world.Step();
    world.Step();
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, StopAllDeactivationAndDestructionEndRoutines) {
    host.StartRoutine(host.Forever());
    world.Step(2);
    EXPECT_EQ(host.log.size(), 3u);
    host.StopAllRoutines();
    world.Step(2);
    EXPECT_EQ(host.log.size(), 3u);

    RoutineId id = host.StartRoutine(host.Forever());
    host.StopRoutine(id);
    world.Step();
    EXPECT_EQ(host.log.size(), 4u);

    host.StartRoutine(host.Forever());
    host.gameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(host.log.size(), 5u);
    host.gameObject().SetActive(true);

    host.log.clear();
    host.StartRoutine(host.StopsItself());
    world.Step(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"before"}));

    auto& other = world.CreateObject("other").AddComponent<Host>();
    other.StartRoutine(other.Forever());
    world.Destroy(other.gameObject());
    world.Step(3);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingARoutineStopsTheNestedRoutineItAwaits) {
    struct Case {
        const char* name;
        void (*stop)(Host&, RoutineId);
    } cases[] = {
        {"StopRoutine", [](Host& h, RoutineId id) { h.StopRoutine(id); }},
        {"StopAllRoutines", [](Host& h, RoutineId) { h.StopAllRoutines(); }},
        {"Deactivate", [](Host& h, RoutineId) { h.gameObject().SetActive(false); }},
    };
    for (const auto& c : cases) {
        World w;
        Host& h = w.CreateObject("h").AddComponent<Host>();
        RoutineId id = h.StartRoutine(h.NestedForever());
        w.Step(2);
        ASSERT_EQ(h.log.size(), 3u) << c.name;
        c.stop(h, id);
        w.Step(5);
        EXPECT_EQ(h.log.size(), 3u) << c.name;
        EXPECT_EQ(w.routines().Count(), 0u) << c.name;
    }
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsDestroyedStartsNothingMore) {
    host.StartRoutine(host.DestroysOwnerThenNests());
    world.Step(3);
    EXPECT_EQ(world.routines().Count(), 0u);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

namespace {
struct Waiter : ComponentOf<Waiter> {
    Handle<Host> other;
    int* resumed = nullptr;
    void Start() override { StartRoutine(WaitForFlag()); }
    Routine WaitForFlag() {
        Handle<Host> h = other;
        auto ready = [h] { return !h || h->flag; };
        co_await WaitUntil{ready};
        if (resumed) ++*resumed;
    }
};
}  // namespace

// A condition made in the co_await expression itself would be released twice when its routine is
// destroyed mid-wait (g++ 12): the awaiter refuses temporaries, so that cannot be written.
static_assert(!std::is_constructible_v<WaitUntil, bool (*&&)()>);
static_assert(std::is_constructible_v<WaitUntil, bool (*&)()>);

TEST(RoutineReload, AWaitingConditionOfAnObjectGoneWithTheSceneIsNeverAskedAgain) {
    World world;
    GameObject& keep = world.CreateObject("keep");
    Host& persistent = keep.AddComponent<Host>();
    world.DontDestroyOnLoad(keep);
    int resumed = 0;
    world.RegisterScene(0, [&](World& w) {
        Waiter& waiter = w.CreateObject("waiter").AddComponent<Waiter>();
        waiter.other = Handle<Host>(&persistent);
        waiter.resumed = &resumed;
    });
    world.LoadSceneNow(0);
    world.Step(3);
    world.LoadScene(0);
    world.Step(3);
    world.LoadScene(0);
    world.Step();
    persistent.flag = true;
    world.Step(3);
    EXPECT_EQ(resumed, 1);  // only the waiter of the scene now loaded
}
