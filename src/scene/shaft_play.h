#pragma once
// The play flow of the shaft: builds the current level, restarts it after a death and moves on
// after a win, keeping the level in the preference store. It also counts what happened, for the
// summary of automated runs.
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "gameplay/camera_control.h"
#include "gameplay/level_definition.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "gameplay/swipe_manager.h"

namespace scene {

struct PlayStats {
    int bounces = 0;
    int colorBounces = 0;
    int boosts = 0;
    int hardHits = 0;
    int deaths = 0;
    int levelsCompleted = 0;
};

class ShaftPlay : public engine::ComponentOf<ShaftPlay> {
  public:
    // Settings.
    std::vector<LevelDefinition> levelDefinitions;
    engine::Handle<Player> player;
    engine::Handle<LevelGenerator> levelGenerator;
    engine::Handle<SwipeManager> swipeManager;
    engine::Handle<CameraControl> cameraControl;
    engine::Handle<engine::Text> levelText;     // "Level: 3"
    engine::Handle<engine::Text> progressText;  // per cent of the rows passed
    float levelStartInvulnerability = 3.0f;     // seconds of game time
    float restartDelay = 1.2f;                  // real seconds from a death to the restart
    float nextLevelDelay = 1.0f;                // real seconds from a win to the next level

    int currentLevel = 0;
    PlayStats stats;

    void GenerateLevel();
    const LevelDefinition& CurrentDefinition() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float shownRatio_ = -1;                 // the progress last written, and where
    engine::Handle<engine::Text> shownIn_;
    void OnBounce() { ++stats.bounces; }
    void OnColorBounce() { ++stats.colorBounces; }
    void OnBoost() { ++stats.boosts; }
    void OnHitHard() { ++stats.hardHits; }
    void OnDeath();
    void OnWin();
    engine::Routine AfterRealSeconds(float seconds, bool nextLevel);
};

}  // namespace scene
