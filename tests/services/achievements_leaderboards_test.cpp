/*
 * Checks how the two managers bring up the back ends that sit beside them on one object. A
 * manager's Initialize() only starts a routine, and the frames that follow bring up one back end
 * each, in the order they were added. The achievements manager hooks a back end's unlock event
 * after that back end's Initialize() has returned, so an unlock travels from the probe through the
 * hook to the manager's listeners, and one raised before the hook is there is lost. The tests
 * therefore step the world between Initialize() and what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/achievements/achievements_manager.h"
#include "services/leaderboards/leaderboards_manager.h"
#include "services/leaderboards/leaderboards_score.h"
#include "services/services_test_support.h"

using namespace TesselEntity;

namespace achievements_test {

// A back end that unlocks on request, and once from inside its own Initialize().
struct ProbeAchievements : engine::ComponentOf<ProbeAchievements, AchievementsAdapter> {
    bool initialized = false;
    bool HasOwnGUI() const override { return false; }
    bool IsInitialized() const override { return initialized; }
    void Initialize() override {
        initialized = true;
        NotifyAchievementUnlock("during-initialize");
    }
    float GetAchievementProgress(const std::string&) override { return 0; }
    bool IsAchievementUnlocked(const std::string&) override { return false; }
    void ShowOwnGUI() override {}
    void UnlockAchievement(const std::string& identifier) override {
        NotifyAchievementUnlock(identifier);
    }
    void UpdateAchievementProgress(const std::string&, int, int) override { NotifyUpdate(); }
};

struct ProbeLeaderboards : engine::ComponentOf<ProbeLeaderboards, LeaderboardsAdapter> {
    // A count and not a flag, so that a second bring-up would show.
    int initializeCalls = 0;
    bool AllowsGlobalReporting() const override { return false; }
    bool HasOwnGUI() const override { return false; }
    bool IsInitialized() const override { return initializeCalls > 0; }
    void Initialize() override { ++initializeCalls; }
    void ReportOwnScore(int) override {}
    void ReportScore(const std::string&, int) override {}
    void RetrieveOwnScore(RetrieveOwnScoreCallback callback) override {
        // The score lives on the stack: the callback may use the pointer during the call but must
        // not keep it.
        LeaderboardsScore score("board", 1, "me", 10);
        callback(true, &score);
    }
    void ShowOwnGUI() override {}
};

class AchievementsTest : public services_test::ServicesTest {
  protected:
    AchievementsTest() {
        manager.OnAchievementUnlock.Add([this](std::string id) { unlocks.push_back(id); });
    }
    // Members are made in the order they stand here: the object before its components, and first
    // before second, which is the order the routine reaches them. All are there when the
    // constructor body hooks the manager's event.
    engine::GameObject& object = world().CreateObject("Achievements");
    AchievementsManager& manager = object.AddComponent<AchievementsManager>();
    ProbeAchievements& first = object.AddComponent<ProbeAchievements>();
    ProbeAchievements& second = object.AddComponent<ProbeAchievements>();
    std::vector<std::string> unlocks;
};

TEST_F(AchievementsTest, UnlocksFromEveryBackEndArriveOnceOnTheManagersEvent) {
    manager.Initialize();
    world().Step();
    first.UnlockAchievement("ten-levels");
    second.UnlockAchievement("not-yet-reached");  // the routine has not reached it
    world().Step();
    second.UnlockAchievement("twenty-levels");
    // The unlock from inside Initialize() came before the hook was attached.
    EXPECT_EQ(unlocks, (std::vector<std::string>{"ten-levels", "twenty-levels"}));
    EXPECT_TRUE(log.Texts().empty());  // neither report logs anything
}

TEST_F(AchievementsTest, ASecondInitializeDoesNotDoubleTheUnlocks) {
    manager.Initialize();
    world().Step(2);
    manager.Initialize();
    world().Step(2);
    // A hook added on each round would make this two, and each later unlock would arrive twice.
    EXPECT_EQ(first.OnAchievementUnlock.Count(), 1u);
    first.UnlockAchievement("once");
    // The second round's unlocks from inside Initialize() found the hooks of the first round
    // attached: one each, as for the later unlock.
    EXPECT_EQ(unlocks,
              (std::vector<std::string>{"during-initialize", "during-initialize", "once"}));
}

TEST_F(AchievementsTest, UpdatesAreNotForwarded) {
    int updates = 0;
    first.OnUpdate.Add([&] { ++updates; });
    manager.Initialize();
    world().Step(2);
    // The probe raises its update event whatever the values; the test's own listener hears it, the
    // manager's unlock event does not.
    first.UpdateAchievementProgress("stepped", 3, 10);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(unlocks.empty());
    manager.SetCurrentAdapter<ProbeAchievements>();
    // Two back ends share this type; the search by type yields the one added first.
    EXPECT_EQ(manager.Current(), &first);
    EXPECT_EQ(manager.FindAdapterOfType<ProbeAchievements>(), &first);
}

TEST(LeaderboardsScoreTest, YieldsTheFourValuesItWasBuiltWith) {
    LeaderboardsScore score("rowfall.points", 3, "Ada", 1500);
    const ILeaderboardsScore& view = score;
    EXPECT_EQ(view.LeaderboardIdentifier(), "rowfall.points");
    EXPECT_EQ(view.Rank(), 3);
    EXPECT_EQ(view.PlayerName(), "Ada");
    EXPECT_EQ(view.Score(), 1500);
}

class LeaderboardsTest : public services_test::ServicesTest {};

TEST_F(LeaderboardsTest, TheManagerOnlyBringsItsBackEndsUp) {
    auto& object = world().CreateObject("Leaderboards");
    auto& manager = object.AddComponent<LeaderboardsManager>();
    auto& probe = object.AddComponent<ProbeLeaderboards>();
    manager.Initialize();
    EXPECT_FALSE(manager.IsInitialized());
    world().Step();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(probe.initializeCalls, 1);
    manager.SetCurrentAdapter<ProbeLeaderboards>();
    bool called = false;
    manager.Current()->RetrieveOwnScore([&](bool ok, const LeaderboardsScore* score) {
        // The probe answers before RetrieveOwnScore returns, so the result can be checked at once;
        // the pointer is tested before it is read.
        called = ok && score && score->Score() == 10;
    });
    EXPECT_TRUE(called);
}

}  // namespace achievements_test
