#pragma once
// The game's controller: one component of the game scene, created at every scene load (the start
// and every retry). At creation it brings up the game services and the service unit once per
// process, shows the logo once per process, may ask for a rating, restores progress and switches
// from the preference store, listens to the ball and builds the current level. It turns the
// ball's events and the buttons into points, sounds, tutorials, panels, ads and the level flow,
// and reports progress to the game services. Each frame it feeds the HUD.
//
// Process-wide state lives in the static fields and survives scene reloads; bounceNumber and
// retryCount start at 0 with each scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "gameplay/camera_control.h"
#include "gameplay/level_definition.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "gameplay/swipe_manager.h"
#include "interface/canvas_manager.h"
#include "interface/countdown_group.h"
#include "interface/logo_group.h"

namespace TesselEntity {
class AdsManager;
}

class GameplayManager : public engine::ComponentOf<GameplayManager> {
  public:
    // The reward identifier of a continue.
    static constexpr const char* kRetryReward = "Retry";
    // The scene a retry loads.
    static constexpr int kGameScene = 0;
    // Real seconds after start-up (or after the moved ask time) before the rate-me prompt.
    static constexpr float kRateMeInterval = 60.0f;
    static constexpr float kRateMeCancelDelay = 120.0f;
    // From the eleventh death of one attempt on, only the retry is offered.
    static constexpr int kMaximumContinues = 10;

    // Process-wide state.
    static inline bool logoShown = false;
    static inline int currentLevel = 0;
    static inline int maximumLevel = 0;
    static inline int points = 0;
    static inline bool isSoundOn = true;
    static inline bool isVibrationOn = true;
    static inline bool tesselUnitInitialized = false;
    static inline bool socialPlatformInitialized = false;
    static inline float lastRateMeAskTime = 0;  // real seconds since start-up
    static inline int deathCount = 0;
    // Back to a fresh process.
    static void ResetForTests();

    // Settings.
    std::vector<LevelDefinition> levelDefinitions;  // at least one
    engine::Handle<CameraControl> cameraControl;
    engine::Handle<Player> player;
    engine::Handle<LevelGenerator> levelGenerator;
    engine::Handle<SwipeManager> swipeManager;
    engine::Handle<CanvasManager> canvasManager;
    engine::Handle<CountdownGroup> countdownGroup;
    engine::Handle<LogoGroup> logoGroup;
    std::shared_ptr<engine::AudioMixer> audioMixer;                      // exposes "SoundVolume"
    std::vector<std::shared_ptr<const engine::AudioClip>> bounceSounds;  // at least one
    std::shared_ptr<const engine::AudioClip> hitHardSound;
    engine::Handle<engine::AudioSource> soundAudioSource;

    // Raised at the end of GoToNextLevel: a level was completed, the next one is built and the
    // progress stored. With a one-level list the index stays the same, so this is the one sign.
    engine::Event<> OnLevelCompleted;

    // Per scene.
    int bounceNumber = 0;  // colour bounces since the last boost
    int retryCount = 0;    // deaths in this attempt of the level

    void ToggleSound(bool value);
    void ToggleVibration(bool value);
    void GenerateLevel();
    void RegisterToEvents();
    void UnregisterToEvents();
    void OnRateMeCancelled();
    engine::Routine TesselUnitInitializationSequence();

    // The ball's events.
    void OnPlayerBounced();
    void OnPlayerBlockColorChanged();
    void OnPlayerBoosted();
    void OnPlayerHittedHard();
    void OnPlayerDied();
    void OnPlayerWon();
    // The panels' and the ads manager's events.
    void OnRetryPanelRepeatPressed();
    void OnRetryPanelRetryPressed();
    void OnRewardObtained(const std::string& rewardIdentifier);
    void OnWinPanelHided();

    // The HUD's buttons.
    void OnPauseButtonPressed();
    void OnSettingsButtonPressed();
    void OnGameServicesButtonPressed();

    // Adds to points, saturating at the largest int.
    void AddPoints(int amount);

    void GoToNextLevel();
    engine::Routine NextLevelSequence();
    // Eases the time scale linearly in real time; it stands still while a full-screen ad holds
    // the game, so it never resumes play under the ad.
    engine::Routine TimeScaleChangeSequence(float targetTimeScale, float totalTime);
    void CheckAchievements();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RestoreProgress();
    // Opens a tutorial panel of type T once per installation (key), slowing time to a stop and
    // easing back over resumeSeconds when it hides.
    template <class T>
    void ShowTutorialOnce(const char* key, float resumeSeconds);

    // The ads manager this one listens to for rewards: at most one subscription.
    engine::Handle<TesselEntity::AdsManager> rewardSource_;
};
