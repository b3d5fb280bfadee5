#pragma once
// What a run of the game did, level by level: deaths, continues (rewards earned through "Retry"),
// retries (scene reloads of the same level), points and frames, and over the whole run the ads
// shown and the achievements unlocked. It watches from outside the scene, so its counts survive
// the reloads that rebuild everything in it (the level flow watch it shares with the event log).
// Call Observe after every frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/level_flow_watch.h"
#include "engine/core/world.h"
#include "sdk/ads/ad_host.h"

class Player;

namespace rowfall {

struct LevelRecord {
    int index = 0;        // zero-based level index
    std::string outcome;  // "completed", or "unfinished" for the level a run stopped on
    int deaths = 0;
    int continues = 0;
    int retries = 0;
    int points = 0;  // the score when the level ended
    std::int64_t frames = 0;

    // "level 3: completed, 2 deaths, 1 continues, 0 retries, 4200 points, 3100 frames"
    std::string Line() const;
};

struct RunTotals {
    int levelsCompleted = 0;
    int deaths = 0;
    int continues = 0;
    int retries = 0;
    int bounces = 0;
    int colorBounces = 0;
    int boosts = 0;
    int hardHits = 0;
    int interstitials = 0;
    int rewarded = 0;
};

class RunRecorder {
  public:
    RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Called with each level's record as it completes.
    std::function<void(const LevelRecord&)> onLevelEnd;

    void Observe(engine::World& world);

    const RunTotals& Totals() const { return totals_; }
    const std::vector<LevelRecord>& Levels() const { return levels_; }
    // The level being played now.
    const LevelRecord& Current() const { return current_; }
    // Achievements unlocked in the game services' record.
    static int AchievementsUnlocked();

  private:
    void Attach(Player& player);

    LevelFlowWatch flow_;
    sdk::AdHostRef adHost_;
    bool started_ = false;
    LevelRecord current_;
    std::vector<LevelRecord> levels_;
    RunTotals totals_;
    int presented_ = 0;  // full-screen ads seen on the screen so far
};

}  // namespace rowfall
