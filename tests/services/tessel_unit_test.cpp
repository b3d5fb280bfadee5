/*
 * Checks how the single service unit is found, registered, kept across scene loads and lost, and
 * how the static accessors reach the managers beneath it. Most tests register a scene builder that
 * calls BuildUnit, load the scene, then compare the accessors' answers with the objects in the
 * world. Initializers append their ids to one global list, which shows which units woke and in
 * what order. The quitting flag is static and outlives the world that set it, until ResetForTests
 * clears it.
 */
#include "services/tessel_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/achievements/achievements_manager.h"
#include "services/identity/identity_manager.h"
#include "services/initializer.h"
#include "services/leaderboards/leaderboards_manager.h"
#include "services/services_test_support.h"
#include "services/storage/storage_manager.h"

using namespace TesselEntity;
using engine::GameObject;
using engine::World;

namespace unit_test {

// Shared by all recording initializers; the fixture's constructor empties it, and GoogleTest
// builds a new fixture for each test.
std::vector<std::string> gCalls;

struct RecordingInitializer : engine::ComponentOf<RecordingInitializer, Initializer> {
    std::string id;
    void Initialize() override { gCalls.push_back(id); }
};

// Asks for the unit at its own creation, as the game's controller does.
struct EarlyCaller : engine::ComponentOf<EarlyCaller> {
    engine::Handle<TesselUnit> seen;
    // Runs before the units created after it have woken, so Instance has to search for one instead
    // of returning a registered unit.
    void Awake() override { seen = TesselUnit::Instance(); }
};

// Stands in for the advertising layer's manager in the generic accessor.
struct FakeAdsManager : engine::ComponentOf<FakeAdsManager> {};

// A unit object with one manager of each kind on a child, as the game's scene lays them out.
GameObject& BuildUnit(World& w, const std::string& name) {
    GameObject& unit = w.CreateObject(name);
    unit.AddComponent<TesselUnit>();
    auto& first = unit.AddComponent<RecordingInitializer>();
    first.id = name + ".init1";
    auto& second = unit.AddComponent<RecordingInitializer>();
    second.id = name + ".init2";
    GameObject& managers = w.CreateObject("Managers", &unit.transform());
    managers.AddComponent<StorageManager>();
    managers.AddComponent<IdentityManager>();
    managers.AddComponent<AchievementsManager>();
    managers.AddComponent<LeaderboardsManager>();
    managers.AddComponent<FakeAdsManager>();
    return unit;
}

class TesselUnitTest : public services_test::ServicesTest {
  protected:
    TesselUnitTest() { gCalls.clear(); }
};

TEST_F(TesselUnitTest, WithoutAUnitEveryAccessorYieldsNoneSilently) {
    // Gives Instance a world to search, so the null results come from there being no unit in it.
    TesselUnit::UseWorld(world());
    // This manager sits outside any unit; Storage() must still yield null, which shows that the
    // search starts at the unit and not at the whole world.
    world().CreateObject("Managers").AddComponent<StorageManager>();
    EXPECT_EQ(TesselUnit::Instance(), nullptr);
    EXPECT_EQ(TesselUnit::Achievements(), nullptr);
    EXPECT_EQ(TesselUnit::Ads<FakeAdsManager>(), nullptr);
    EXPECT_EQ(TesselUnit::Identity(), nullptr);
    EXPECT_EQ(TesselUnit::Leaderboards(), nullptr);
    EXPECT_EQ(TesselUnit::Storage(), nullptr);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TesselUnitTest, AccessorsFindEachManagerUnderTheUnitAndCacheIt) {
    world().RegisterScene(0, [](World& w) { BuildUnit(w, "Unit"); });
    world().LoadSceneNow(0);
    GameObject& managers = *world().Find("Unit/Managers");
    EXPECT_EQ(TesselUnit::Storage(), managers.GetComponent<StorageManager>());
    EXPECT_EQ(TesselUnit::Identity(), managers.GetComponent<IdentityManager>());
    EXPECT_EQ(TesselUnit::Achievements(), managers.GetComponent<AchievementsManager>());
    EXPECT_EQ(TesselUnit::Leaderboards(), managers.GetComponent<LeaderboardsManager>());
    EXPECT_EQ(TesselUnit::Ads<FakeAdsManager>(), managers.GetComponent<FakeAdsManager>());

    // A manager lost is searched for again; an inactive object is not searched.
    world().DestroyImmediate(*managers.GetComponent<StorageManager>());
    GameObject& hidden = world().CreateObject("Hidden", &world().Find("Unit")->transform());
    auto& hiddenManager = hidden.AddComponent<StorageManager>();
    hidden.SetActive(false);
    EXPECT_EQ(TesselUnit::Storage(), nullptr);
    hidden.SetActive(true);
    // The failed lookup just before was not remembered, so activating the object is enough for the
    // next call to find its manager.
    EXPECT_EQ(TesselUnit::Storage(), &hiddenManager);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TesselUnitTest, TwoUnitsInTheFirstSceneKeepTheFirstAndRemoveTheOther) {
    world().RegisterScene(0, [](World& w) {
        BuildUnit(w, "UnitA");
        BuildUnit(w, "UnitB");
    });
    world().LoadSceneNow(0);
    TesselUnit* first = world().Find("UnitA")->GetComponent<TesselUnit>();
    EXPECT_EQ(TesselUnit::Instance(), first);
    // The duplicate goes at the end of the frame, after running its own initializers.
    EXPECT_NE(world().Find("UnitB"), nullptr);
    // Units wake in creation order, and the duplicate's two initializers run as well, giving four
    // entries.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"UnitA.init1", "UnitA.init2", "UnitB.init1",
                                                "UnitB.init2"}));
    world().Step();
    EXPECT_EQ(world().Find("UnitB"), nullptr);
    // The duplicate's Managers child goes with it, leaving one storage manager of the two built.
    EXPECT_EQ(world().FindObjectsOfType<StorageManager>().size(), 1u);
    EXPECT_EQ(TesselUnit::Instance(), first);
    EXPECT_FALSE(TesselUnit::IsApplicationQuitting());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TesselUnitTest, ASceneReloadKeepsTheRegisteredUnitAndItsInitialisedManager) {
    world().RegisterScene(0, [](World& w) { BuildUnit(w, "Unit"); });
    world().LoadSceneNow(0);
    TesselUnit* registered = TesselUnit::Instance();
    StorageManager* manager = TesselUnit::Storage();
    // Gives this manager a state that a freshly built copy lacks, so the last checks can tell the
    // survivor from a replacement.
    manager->Initialize();
    ASSERT_TRUE(manager->IsInitialized());

    // Unlike LoadSceneNow, this only requests the load; the next Step carries it out.
    world().LoadScene(0);
    world().Step();  // the load: the new copy registers nothing and schedules its own removal
    // The old unit survived the load and the new copy still waits for its removal, hence two until
    // the following Step.
    EXPECT_EQ(world().FindObjectsOfType<TesselUnit>().size(), 2u);
    EXPECT_EQ(TesselUnit::Instance(), registered);
    world().Step();
    EXPECT_EQ(world().FindObjectsOfType<TesselUnit>(), (std::vector<TesselUnit*>{registered}));
    EXPECT_EQ(TesselUnit::Instance(), registered);
    EXPECT_EQ(TesselUnit::Storage(), manager);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TesselUnitTest, InstanceBeforeAnyCreationStepRegistersTheFirstAndDestroysTheOthersAtOnce) {
    // Binds the world up front, because Caller asks for the unit before any unit has woken.
    TesselUnit::UseWorld(world());
    world().RegisterScene(1, [](World& w) {
        w.CreateObject("Caller").AddComponent<EarlyCaller>();  // created first, so woken first
        BuildUnit(w, "UnitA");
        BuildUnit(w, "UnitB");
        BuildUnit(w, "UnitC");
    });
    world().LoadSceneNow(1);
    TesselUnit* seen = world().Find("Caller")->GetComponent<EarlyCaller>()->seen.Get();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->gameObject().Name(), "UnitA");
    // Already gone without a Step, unlike a duplicate that finds out at its own waking and lasts
    // until the end of the frame.
    EXPECT_EQ(world().Find("UnitB"), nullptr);
    EXPECT_EQ(world().Find("UnitC"), nullptr);
    // Its own creation step then only runs its initializers; the others never woke.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"UnitA.init1", "UnitA.init2"}));
    world().Step();
    EXPECT_EQ(TesselUnit::Instance(), seen);
    // Marked to survive scene loads.
    world().RegisterScene(2, [](World&) {});
    world().LoadSceneNow(2);
    EXPECT_EQ(TesselUnit::Instance(), seen);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(TesselUnitTest, AfterTheRegisteredUnitIsDestroyedInstanceWarnsAndCachedManagersStay) {
    world().RegisterScene(0, [](World& w) { BuildUnit(w, "Unit"); });
    world().LoadSceneNow(0);
    // Fills the cache for storage only; Identity is left unasked so that the end of the test can
    // show the uncached path.
    StorageManager* storage = TesselUnit::Storage();
    ASSERT_NE(storage, nullptr);
    // Removes the unit component, not its object, so the managers on the child live on and the
    // cached pointer stays valid.
    world().DestroyImmediate(*TesselUnit::Instance());  // the application closes
    EXPECT_TRUE(TesselUnit::IsApplicationQuitting());

    EXPECT_EQ(TesselUnit::Instance(), nullptr);
    EXPECT_EQ(TesselUnit::Instance(), nullptr);
    // Two calls give two warnings: the message is repeated for each request, not logged once.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>(2, TesselUnit::kQuittingWarning)));
    log.Clear();
    EXPECT_EQ(TesselUnit::Storage(), storage);  // from the cache, without asking Instance
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(TesselUnit::Identity(), nullptr);  // not cached: Instance is asked, and warns
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{TesselUnit::kQuittingWarning}));
}

TEST_F(TesselUnitTest, DestroyingADuplicateLeavesTheQuittingFlagAlone) {
    TesselUnit::UseWorld(world());
    world().RegisterScene(0, [](World& w) {
        BuildUnit(w, "UnitA");
        BuildUnit(w, "UnitB");
    });
    world().LoadSceneNow(0);
    // Removes UnitB, the duplicate, at the end of the frame.
    world().Step();
    EXPECT_FALSE(TesselUnit::IsApplicationQuitting());
    // UnitA is the registered one, so its destruction is what sets the flag.
    world().DestroyImmediate(*world().Find("UnitA"));
    EXPECT_TRUE(TesselUnit::IsApplicationQuitting());
}

TEST_F(TesselUnitTest, TheBindingEndsWithItsWorld) {
    {
        // A second world in its own scope, destroyed at the closing brace while the test goes on.
        engine::World other;
        GameObject& unit = other.CreateObject("Unit");
        unit.AddComponent<TesselUnit>();
        EXPECT_EQ(TesselUnit::Instance(), unit.GetComponent<TesselUnit>());
    }
    // That world's shutdown destroyed its registered unit: the application closed.
    EXPECT_TRUE(TesselUnit::IsApplicationQuitting());
    // Also clears the quitting flag; otherwise the null below could be put down to quitting
    // instead of to the missing world.
    TesselUnit::ResetForTests();
    EXPECT_EQ(TesselUnit::Instance(), nullptr);  // no world to search, and none dangling
}

TEST(TesselTypeNames, DeclaredNamesMatchTheRuntimeNames) {
    // Pins the format to a literal: namespace, dot, class name.
    EXPECT_EQ(QualifiedTypeName<TesselUnit>(), "TesselEntity.TesselUnit");
    // Compares the declared name with the one derived from typeid, so renaming or moving a class
    // without updating its declaration fails here.
    EXPECT_EQ(QualifiedTypeName<StorageManager>(), RuntimeTypeName(typeid(StorageManager)));
    EXPECT_EQ(QualifiedTypeName<IdentityManager>(), RuntimeTypeName(typeid(IdentityManager)));
    EXPECT_EQ(QualifiedTypeName<AchievementsManager>(),
              RuntimeTypeName(typeid(AchievementsManager)));
    EXPECT_EQ(QualifiedTypeName<LeaderboardsManager>(),
              RuntimeTypeName(typeid(LeaderboardsManager)));
    // An undeclared type borrows no name from its base.
    EXPECT_EQ(QualifiedTypeName<RecordingInitializer>(), "unit_test.RecordingInitializer");
}

}  // namespace unit_test
