/*
 * Checks how the service managers bring up their adapters, look them up and pass on their results.
 * Initialize collects the adapters on the manager's own game object at once, then a routine
 * initialises one per frame and raises OnInitialize with the last. Probe adapters write "id@frame"
 * into a journal shared by the whole process, which makes order and timing comparable as plain
 * strings. The closing tests use scripted storage adapters to follow results through a
 * StorageManager and to save on several adapters at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/achievements/achievements_manager.h"
#include "services/identity/identity_manager.h"
#include "services/identity/standalone_identity_adapter.h"
#include "services/leaderboards/leaderboards_manager.h"
#include "services/services_test_support.h"
#include "services/storage/standalone_encrypted_storage_adapter.h"
#include "services/storage/storage_manager.h"
#include "services/storage_test_support.h"

using namespace TesselEntity;
using engine::GameObject;

namespace manager_test {

std::vector<std::string> gJournal;

// Records the frame in which the routine initialises it.
struct ProbeIdentity : engine::ComponentOf<ProbeIdentity, IdentityAdapter> {
    std::string id;
    int initializeCalls = 0;
    bool IsLoggedIn() const override { return false; }
    bool IsUserIdentifierAvailable() const override { return false; }
    std::string UserIdentifier() const override { return {}; }
    void Initialize() override {
        ++initializeCalls;
        gJournal.push_back(id + "@" + std::to_string(world().time().frameCount()));
    }
    void LogIn() override {}
};
// This is also a ProbeIdentity, so a lookup for the base type has two candidates and must choose
// by component order.
struct DerivedProbeIdentity : engine::ComponentOf<DerivedProbeIdentity, ProbeIdentity> {};

class ManagerTest : public services_test::ServicesTest {
  protected:
    // The journal is a global that outlives each fixture, so entries of an earlier test would
    // otherwise show up in the next one.
    ManagerTest() { gJournal.clear(); }

    GameObject& object = world().CreateObject("Services");

    // The id is set after the component exists, so call this before the routine reaches the probe,
    // or its journal entry would start with an empty id.
    ProbeIdentity& AddProbe(GameObject& on, const std::string& id) {
        auto& probe = on.AddComponent<ProbeIdentity>();
        probe.id = id;
        return probe;
    }
};

TEST_F(ManagerTest, WithoutAdaptersTheManagerIsInitialisedBeforeInitializeReturns) {
    auto& manager = object.AddComponent<IdentityManager>();
    int before = 0;
    int after = 0;
    manager.OnInitialize.Add([&] { ++before; });
    manager.Initialize();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(before, 1);
    // With no adapters the event was raised inside Initialize, so a handler added now has missed
    // it. Code that needs the event must subscribe before calling Initialize.
    manager.OnInitialize.Add([&] { ++after; });
    world().Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(manager.Adapters().empty());
}

TEST_F(ManagerTest, ThreeAdaptersComeUpOnePerFrameInComponentOrder) {
    // Moves the world off its first frame, so the expectations have to be counted from start and
    // not from a fixed frame number.
    world().Step(5);
    auto& manager = object.AddComponent<IdentityManager>();
    AddProbe(object, "a0");
    AddProbe(object, "a1");
    AddProbe(object, "a2");
    AddProbe(world().CreateObject("Child", &object.transform()), "child");  // not collected
    std::vector<std::int64_t> raised;
    manager.OnInitialize.Add([&] { raised.push_back(world().time().frameCount()); });
    std::int64_t start = world().time().frameCount();
    manager.Initialize();
    // The list is filled inside the call, while no probe has been initialised yet. It holds three
    // entries and not four because the probe on the child object is left out.
    EXPECT_EQ(manager.Adapters().size(), 3u);
    EXPECT_TRUE(gJournal.empty());
    world().Step();
    world().Step();
    EXPECT_FALSE(manager.IsInitialized());
    world().Step();
    EXPECT_TRUE(manager.IsInitialized());
    auto at = [&](int k) { return std::to_string(start + k); };
    EXPECT_EQ(gJournal, (std::vector<std::string>{"a0@" + at(1), "a1@" + at(2), "a2@" + at(3)}));
    // The event comes in the same frame as the last adapter: a0 at start+1, a1 at start+2, then a2
    // and OnInitialize both at start+3.
    EXPECT_EQ(raised, (std::vector<std::int64_t>{start + 3}));
    world().Step(3);
    EXPECT_EQ(gJournal.size(), 3u);
}

TEST_F(ManagerTest, ASecondInitializeBringsTheAdaptersUpAgainAndRaisesAgain) {
    auto& manager = object.AddComponent<IdentityManager>();
    auto& a = AddProbe(object, "a");
    auto& b = AddProbe(object, "b");
    int raised = 0;
    manager.OnInitialize.Add([&] { ++raised; });
    manager.Initialize();
    world().Step(2);
    // The flag from the first round is not reset, so IsInitialized cannot tell when this second
    // round is done. OnInitialize can, as it is raised once per round.
    manager.Initialize();
    EXPECT_TRUE(manager.IsInitialized());  // stays true throughout
    world().Step(2);
    EXPECT_EQ(a.initializeCalls, 2);
    EXPECT_EQ(b.initializeCalls, 2);
    EXPECT_EQ(raised, 2);
}

TEST_F(ManagerTest, SetCurrentAndGetAdapterPickTheFirstOfTheTypeInComponentOrder) {
    auto& manager = object.AddComponent<IdentityManager>();
    auto& first = AddProbe(object, "first");
    auto& derived = object.AddComponent<DerivedProbeIdentity>();
    manager.Initialize();  // the lookups work before the adapters are up
    EXPECT_EQ(manager.Current(), nullptr);
    manager.SetCurrentAdapter<ProbeIdentity>();
    EXPECT_EQ(manager.Current(), &first);
    EXPECT_EQ(&manager.GetAdapter<ProbeIdentity>(), &first);
    EXPECT_EQ(&manager.GetAdapter<DerivedProbeIdentity>(), &derived);
    // Asking for the common base type matches both probes, and the one added first is returned.
    EXPECT_EQ(manager.FindIdentityAdapterOfType<IdentityAdapter>(), &first);
    manager.SetCurrentAdapter<DerivedProbeIdentity>();
    EXPECT_EQ(manager.Current(), &derived);
    // A destroyed adapter counts as none.
    world().DestroyImmediate(derived);
    // Current does not hand out a dangling pointer after the component is gone, and it does not
    // fall back to the remaining probe either.
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(manager.FindIdentityAdapterOfType<DerivedProbeIdentity>(), nullptr);
}

TEST_F(ManagerTest, AnAbsentAdapterTypeFailsNamingTheTypeAndKeepsTheCurrentOne) {
    auto& manager = object.AddComponent<IdentityManager>();
    auto& probe = AddProbe(object, "probe");
    manager.Initialize();
    manager.SetCurrentAdapter<ProbeIdentity>();
    try {
        manager.SetCurrentAdapter<StandaloneIdentityAdapter>();
        // FAIL records the failure and returns from the test. It does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "no exception";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(),
                  "Adapter of type TesselEntity.StandaloneIdentityAdapter was not found.");
    }
    // The failed switch left the earlier choice in place, so a caller may catch the exception and
    // carry on with the current adapter.
    EXPECT_EQ(manager.Current(), &probe);
    try {
        manager.GetAdapter<StandaloneIdentityAdapter>();
        FAIL() << "no exception";
    } catch (const engine::InvalidOperationException& e) {
        // GetAdapter throws the same exception type as SetCurrentAdapter but with the default
        // text, so the message does not tell which type was asked for.
        EXPECT_EQ(e.Message(), kInvalidOperationDefaultMessage);
    }
}

TEST_F(ManagerTest, EveryManagerWithoutAdaptersRefusesTheLookupsWithItsOwnMessage) {
    auto& storage = object.AddComponent<StorageManager>();
    auto& achievements = object.AddComponent<AchievementsManager>();
    auto& leaderboards = object.AddComponent<LeaderboardsManager>();
    storage.Initialize();
    achievements.Initialize();
    leaderboards.Initialize();
    EXPECT_TRUE(storage.IsInitialized() && achievements.IsInitialized() &&
                leaderboards.IsInitialized());

    // Turns a call into its exception text so each lookup can be checked in one line. A call that
    // does not throw yields "no exception", which then fails the comparison.
    auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const engine::InvalidOperationException& e) {
            return e.Message();
        }
        return "no exception";
    };
    // The storage manager's version carries no message of its own.
    EXPECT_EQ(messageOf([&] { storage.SetCurrentAdapter<StandaloneEncryptedStorageAdapter>(); }),
              kInvalidOperationDefaultMessage);
    EXPECT_EQ(messageOf([&] { storage.GetAdapter<StorageAdapter>(); }),
              kInvalidOperationDefaultMessage);
    EXPECT_EQ(messageOf([&] { achievements.SetCurrentAdapter<AchievementsAdapter>(); }),
              "Adapter of type TesselEntity.AchievementsAdapter was not found.");
    EXPECT_EQ(messageOf([&] { achievements.GetAdapter<AchievementsAdapter>(); }),
              kInvalidOperationDefaultMessage);
    EXPECT_EQ(messageOf([&] { leaderboards.SetCurrentAdapter<LeaderboardsAdapter>(); }),
              "Adapter of type TesselEntity.LeaderboardsAdapter was not found.");
    EXPECT_EQ(messageOf([&] { leaderboards.GetAdapter<LeaderboardsAdapter>(); }),
              kInvalidOperationDefaultMessage);
}

TEST_F(ManagerTest, TheRoutineEndsWithTheManager) {
    auto& manager = object.AddComponent<IdentityManager>();
    AddProbe(object, "a");
    AddProbe(object, "b");
    manager.Initialize();
    // One frame initialises "a" only. The manager is destroyed before the turn of "b", and the
    // three further frames add nothing to the journal.
    world().Step();
    world().DestroyImmediate(manager);
    world().Step(3);
    EXPECT_EQ(gJournal.size(), 1u);
}

// Storage results travel through the manager from the frame the routine reaches an adapter,
// and once per adapter however often the manager was initialised.
TEST_F(ManagerTest, StorageResultsAreForwardedOnceFromTheFrameTheRoutineReachesTheAdapter) {
    using storage_test::ScriptedStorageAdapter;
    auto& manager = object.AddComponent<StorageManager>();
    auto& first = object.AddComponent<ScriptedStorageAdapter>();
    auto& second = object.AddComponent<ScriptedStorageAdapter>();
    // With this reply each Load is answered inside the call, so no frames have to pass between a
    // request and its result.
    first.loadReply = second.loadReply = ScriptedStorageAdapter::Reply::Empty;
    storage_test::EventJournal journal;
    journal.Watch(manager);
    manager.Initialize();
    world().Step();  // the routine has reached only the first adapter
    first.Load<storage_test::Progress>();
    second.Load<storage_test::Progress>();
    // Two loads gave one line. The manager starts listening to an adapter when its routine reaches
    // it, so the result of the second was not forwarded.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"manager.OnLoad(Empty,none)"}));

    world().Step();
    // This and the next Initialize bring the total to three rounds. If each round subscribed
    // again, the two loads below would give six lines instead of two.
    manager.Initialize();
    world().Step(2);
    manager.Initialize();
    world().Step(2);
    EXPECT_EQ(first.initializeCalls, 3);
    first.Load<storage_test::Progress>();
    second.Load<storage_test::Progress>();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>(2, "manager.OnLoad(Empty,none)")));

    // Once the manager is gone, its adapters' results go nowhere and harm nothing.
    world().DestroyImmediate(manager);
    first.Load<storage_test::Progress>();
    EXPECT_TRUE(journal.Take().empty());
    // The journal watched only the manager, so a count of zero means the manager took its own
    // handler off the adapter when it was destroyed.
    EXPECT_EQ(first.OnLoad.Count(), 0u);
}

TEST_F(ManagerTest, SaveOnAllStoragesLetsEachAdapterApplyItsOwnRules) {
    using storage_test::ScriptedStorageAdapter;
    auto& manager = object.AddComponent<StorageManager>();
    auto& idle = object.AddComponent<ScriptedStorageAdapter>();
    auto& loading = object.AddComponent<ScriptedStorageAdapter>();
    auto& saving = object.AddComponent<ScriptedStorageAdapter>();
    manager.Initialize();
    world().Step(3);
    // Puts two of the three adapters into a busy state while the third stays idle. No answer
    // comes, so both requests are still running when the manager saves.
    loading.Load<storage_test::Progress>();
    saving.Save(std::make_shared<storage_test::Other>());
    storage_test::EventJournal journal;
    journal.Watch(manager);
    journal.Watch(idle, "idle.");
    journal.Watch(loading, "loading.");
    journal.Watch(saving, "saving.");
    // Drops the lines of the two set-up requests, so only those of the shared save are compared.
    TakeInfo();

    manager.SaveOnAllStorages(
        std::make_shared<storage_test::Progress>(storage_test::Progress{4, "x"}));
    EXPECT_EQ(TakeInfo(),
              (std::vector<std::string>{"Starting new save", "Save. Loading in progress",
                                        "Save. Already saving"}));
    // The refusal raises only the adapter's OnSaveFail and not its general OnSave, so the manager
    // has nothing to forward. The idle adapter has begun its save and the saving one has deferred
    // it, and neither raises an event yet.
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"loading.OnSaveFail('Loading already in progress')"}));
    EXPECT_EQ(idle.saved.size(), 1u);
    EXPECT_TRUE(saving.HasPendingSave());
}

}  // namespace manager_test
