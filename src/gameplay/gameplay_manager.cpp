#include "gameplay/gameplay_manager.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "advertising/adapters/admob_ads_adapter.h"
#include "advertising/adapters/zephra_ads_adapter.h"
#include "advertising/ads_manager.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/format.h"
#include "extensions/scene/audio_mixer_extensions.h"
#include "gameplay/google_play_identifiers.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/settings_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "interface/panels/win_panel.h"
#include "sdk/ads/ad_host.h"
#include "sdk/game_services/games_platform.h"
#include "services/tessel_unit.h"

namespace {

using engine::PlayerPrefs;
namespace GameServices = sdk::game_services;

constexpr const char* kSoundVolume = "SoundVolume";

struct AchievementStep {
    int levelIndex;  // reported once a level of this index or above is completed
    const char* id;
};
// The indices count from zero, so 9 is the level the HUD shows as 10.
constexpr std::array<AchievementStep, 10> kAchievements = {{
    {9, GooglePlayIdentifiers::achievement_starter},
    {19, GooglePlayIdentifiers::achievement_trainee},
    {29, GooglePlayIdentifiers::achievement_rookie},
    {39, GooglePlayIdentifiers::achievement_novice},
    {49, GooglePlayIdentifiers::achievement_amateur},
    {59, GooglePlayIdentifiers::achievement_proficient},
    {69, GooglePlayIdentifiers::achievement_expert},
    {79, GooglePlayIdentifiers::achievement_quickfingers},
    {89, GooglePlayIdentifiers::achievement_master},
    {99, GooglePlayIdentifiers::achievement_legend},
}};

TesselEntity::AdsManager* Ads() {
    return TesselEntity::TesselUnit::Ads();
}

// Fills the callback slot of calls whose outcome changes nothing here: the sign-in, the score and
// the achievement reports.
void IgnoreResult(bool) {}

}  // namespace

// Resets the static fields alone. The preference store keeps its values, so the next Awake reads
// the stored progress back in.
void GameplayManager::ResetForTests() {
    logoShown = false;
    currentLevel = 0;
    maximumLevel = 0;
    points = 0;
    isSoundOn = true;
    isVibrationOn = true;
    tesselUnitInitialized = false;
    socialPlatformInitialized = false;
    lastRateMeAskTime = 0;
    deathCount = 0;
}

// ---- Creation, the HUD, destruction ------------------------------------------------------------

void GameplayManager::Awake() {
    engine::Time& time = world().time();
    if (!socialPlatformInitialized) {
        auto config = GameServices::ClientConfiguration::Builder().RequestIdToken().Build();
        GameServices::GamesPlatform::InitializeInstance(world(), config);
        GameServices::GamesPlatform::SetDebugLogEnabled(true);
        GameServices::GamesPlatform::Activate();
        socialPlatformInitialized = true;
    }
    if (!tesselUnitInitialized) StartRoutine(TesselUnitInitializationSequence());
    if (!logoShown) {
        time.SetTimeScale(0);
        if (LogoGroup* logo = logoGroup.Get()) logo->Show();
        logoShown = true;
    }
    if (static_cast<float>(time.realtimeSinceStartup()) - lastRateMeAskTime > kRateMeInterval &&
        PlayerPrefs::GetInt(RateMePanel::AskedRateMeKey, 0) < 1) {
        if (CanvasManager* canvas = canvasManager.Get()) {
            if (RateMePanel* panel = canvas->ShowPanel<RateMePanel>()) {
                panel->OnRateMeCancel.Add(this, &GameplayManager::OnRateMeCancelled);
            }
        }
    }
    if (SwipeManager* swipe = swipeManager.Get()) swipe->SetIsStopped(false);

    RestoreProgress();
    isSoundOn = PlayerPrefs::GetInt("isSoundOn", 1) > 0;
    isVibrationOn = PlayerPrefs::GetInt("isVibrationOn", 1) > 0;
    ToggleSound(isSoundOn);
    ToggleVibration(isVibrationOn);

    RegisterToEvents();
    GenerateLevel();
}

// The stored progress, checked against what it means: levels inside the list (a list shortened
// since, or an edited file), a current level that was reached by play (it never lies beyond the
// highest one reached, so that an edited index unlocks no achievements), and points of 0 or more.
// Each value put right is a warning naming its key.
void GameplayManager::RestoreProgress() {
    const int last = std::max(0, static_cast<int>(levelDefinitions.size()) - 1);
    auto refuse = [](const char* key, int stored, int used, const char* why) {
        engine::Log::Warning(
            engine::Format("GameplayManager: the stored \"{0}\" of {1} {2}; {3} "
                           "is used.",
                           key, stored, why, used));
    };
    const int storedMaximum = PlayerPrefs::GetInt("maximumLevel", 0);
    maximumLevel = std::clamp(storedMaximum, 0, last);
    if (maximumLevel != storedMaximum)
        refuse("maximumLevel", storedMaximum, maximumLevel, "lies outside the level list");
    const int storedLevel = PlayerPrefs::GetInt("currentLevel", 0);
    currentLevel = std::min(std::clamp(storedLevel, 0, last), maximumLevel);
    if (currentLevel != storedLevel) {
        refuse("currentLevel", storedLevel, currentLevel,
               storedLevel < 0 || storedLevel > last ? "lies outside the level list"
                                                     : "lies beyond the highest level reached");
    }
    const int storedPoints = PlayerPrefs::GetInt("points", 0);
    points = std::max(storedPoints, 0);
    if (points != storedPoints) refuse("points", storedPoints, points, "is below 0");
}

void GameplayManager::AddPoints(int amount) {
    // Saturates: no score wraps to a negative one however long the game is played.
    points = static_cast<int>(
        std::min<std::int64_t>(std::int64_t{points} + amount, std::numeric_limits<int>::max()));
}

// Starts the ads manager and polls it once a frame. After each wait the handle is tested rather
// than the raw pointer, because the manager may be destroyed between two frames. The routine then
// ends with the flag still false.
engine::Routine GameplayManager::TesselUnitInitializationSequence() {
    TesselEntity::AdsManager* ads = Ads();
    if (!ads) co_return;  // no service unit in this scene: the game plays without ads
    engine::Handle<TesselEntity::AdsManager> manager(ads);
    ads->Initialize();
    while (manager && !manager->IsInitialized()) co_await engine::NextFrame{};
    if (manager) tesselUnitInitialized = true;
}

void GameplayManager::Update() {
    CanvasManager* canvas = canvasManager.Get();
    Player* ball = player.Get();
    LevelGenerator* generator = levelGenerator.Get();
    if (!canvas || !ball || !generator) return;
    const float rows = generator->RowCount();
    // A level of no rows has only its goal: all the way once the ball is below the start.
    const float row = static_cast<float>(ball->CurrentRow());
    // Row 5 of 20 gives 0.25. The test for zero rows comes first so that the division is never by
    // zero.
    canvas->SetProgress(rows > 0 ? row / rows : (row >= 0 ? 1.0f : 0.0f));
    canvas->SetPoints(points);
}

void GameplayManager::OnDestroy() {
    UnregisterToEvents();
}

// ---- Progress and switches ---------------------------------------------------------------------

void GameplayManager::ToggleSound(bool value) {
    // Keeps the flag, the stored value and the mixer in step: on is the linear level 1, off is 0.
    // Without a mixer the first two still change. Both the restore in Awake and the settings
    // panel's toggle come through here.
    isSoundOn = value;
    PlayerPrefs::SetInt("isSoundOn", value ? 1 : 0);
    if (audioMixer) {
        Extensions::AudioMixerExtensions::SetFloatAsLinear(*audioMixer, kSoundVolume,
                                                           value ? 1.0f : 0.0f);
    }
}

void GameplayManager::ToggleVibration(bool value) {
    isVibrationOn = value;
    PlayerPrefs::SetInt("isVibrationOn", value ? 1 : 0);
}

// Takes currentLevel as the index, so callers settle it first: Awake clamps it and GoToNextLevel
// wraps it. An index outside the list throws from at() before anything in the scene is touched.
void GameplayManager::GenerateLevel() {
    const LevelDefinition& level = levelDefinitions.at(static_cast<std::size_t>(currentLevel));
    if (Player* ball = player.Get()) {
        ball->SetColor(level.color);
        ball->MakeInvulnerable(3);
    }
    if (LevelGenerator* generator = levelGenerator.Get()) generator->Generate(level);
    if (CanvasManager* canvas = canvasManager.Get()) canvas->SetLevel(currentLevel + 1);
    if (CountdownGroup* countdown = countdownGroup.Get()) countdown->Show();
}

void GameplayManager::RegisterToEvents() {
    Player* ball = player.Get();
    if (!ball) return;
    ball->OnBlockColorChange.Add(this, &GameplayManager::OnPlayerBlockColorChanged);
    ball->OnDeath.Add(this, &GameplayManager::OnPlayerDied);
    ball->OnBounce.Add(this, &GameplayManager::OnPlayerBounced);
    ball->OnBoost.Add(this, &GameplayManager::OnPlayerBoosted);
    ball->OnHitHard.Add(this, &GameplayManager::OnPlayerHittedHard);
    ball->OnWin.Add(this, &GameplayManager::OnPlayerWon);
}

// Undoes RegisterToEvents and the reward subscription that OnRetryPanelRepeatPressed adds on
// demand. A handler added to the ball there needs its removal here.
void GameplayManager::UnregisterToEvents() {
    // Through the manager subscribed to, which outlives the scene: asking the unit again at the
    // application's end would only log that it has gone.
    if (TesselEntity::AdsManager* ads = rewardSource_.Get()) {
        ads->OnRewardObtain.Remove(this, &GameplayManager::OnRewardObtained);
    }
    rewardSource_ = nullptr;
    if (Player* ball = player.Get()) {
        ball->OnBlockColorChange.Remove(this, &GameplayManager::OnPlayerBlockColorChanged);
        ball->OnDeath.Remove(this, &GameplayManager::OnPlayerDied);
        ball->OnBounce.Remove(this, &GameplayManager::OnPlayerBounced);
        ball->OnBoost.Remove(this, &GameplayManager::OnPlayerBoosted);
        ball->OnHitHard.Remove(this, &GameplayManager::OnPlayerHittedHard);
        ball->OnWin.Remove(this, &GameplayManager::OnPlayerWon);
    }
}

void GameplayManager::OnRateMeCancelled() {
    lastRateMeAskTime =
        static_cast<float>(world().time().realtimeSinceStartup()) + kRateMeCancelDelay;
}

// ---- The ball's events -------------------------------------------------------------------------

template <class T>
void GameplayManager::ShowTutorialOnce(const char* key, float resumeSeconds) {
    // Tutorials belong to the first level. The stored key makes later calls return at once, which
    // lets the ball's handlers call this on every bounce.
    if (currentLevel != 0 || PlayerPrefs::GetInt(key, 0) != 0) return;
    CanvasManager* canvas = canvasManager.Get();
    T* panel = canvas ? canvas->template ShowPanel<T>() : nullptr;
    if (panel) {
        // The callback captures a handle, so a panel that hides after this component is destroyed
        // starts no routine on it.
        engine::Handle<GameplayManager> self(this);
        panel->OnHide.Add(
            [self, resumeSeconds] {
                if (GameplayManager* m = self.Get())
                    m->StartRoutine(m->TimeScaleChangeSequence(1, resumeSeconds));
            },
            this);
    }
    StartRoutine(TimeScaleChangeSequence(0, 0.5f));
    // Set at once rather than when the panel hides: the ball can bounce again during the
    // half-second slowdown, and that bounce must not open the tutorial a second time.
    PlayerPrefs::SetInt(key, 1);
}

void GameplayManager::OnPlayerBounced() {
    ShowTutorialOnce<SwipeTutorialPanel>("SwipeTutorialShown", 2.0f);
}

void GameplayManager::OnPlayerBlockColorChanged() {
    if (!bounceSounds.empty()) {
        const int last = static_cast<int>(bounceSounds.size()) - 1;
        const auto& clip =
            bounceSounds[static_cast<std::size_t>(std::clamp(bounceNumber, 0, last))];
        if (engine::AudioSource* source = soundAudioSource.Get(); source && clip) {
            source->PlayOneShot(clip);
        }
    }
    bounceNumber = std::min(bounceNumber, std::numeric_limits<int>::max() / 100 - 1) + 1;
    AddPoints(100 * bounceNumber);
    ShowTutorialOnce<GameplayTutorialPanel>("GameplayTutorialShown", 2.5f);
}

void GameplayManager::OnPlayerBoosted() {
    bounceNumber = 0;
}

void GameplayManager::OnPlayerHittedHard() {
    if (engine::AudioSource* source = soundAudioSource.Get(); source && hitHardSound) {
        source->PlayOneShot(hitHardSound);
    }
    AddPoints(2000);
}

void GameplayManager::OnPlayerDied() {
    deathCount += 1;
    // deathCount is static and runs on across retries and levels, so deaths 3, 6 and 9 of the
    // process each ask for an interstitial.
    if (deathCount % 3 == 0) {
        if (TesselEntity::AdsManager* ads = Ads()) ads->ShowInterstitial();
    }
    if (isVibrationOn) engine::Device::Vibrate();
    // LevelGenerator takes the speed as 0 while the swipe manager is stopped, so the rows stand
    // still under the panel. A revival, the next level or a new scene lifts the stop.
    if (SwipeManager* swipe = swipeManager.Get()) swipe->SetIsStopped(true);
    CanvasManager* canvas = canvasManager.Get();
    if (RetryPanel* panel = canvas ? canvas->ShowPanel<RetryPanel>() : nullptr) {
        panel->OnRepeatPress.Add(this, &GameplayManager::OnRetryPanelRepeatPressed);
        panel->OnRetryPress.Add(this, &GameplayManager::OnRetryPanelRetryPressed);
        // retryCount is raised only below, so here it still holds the deaths before this one. At
        // the eleventh death it reads 10 and the repeat button is disabled.
        if (retryCount >= kMaximumContinues) panel->DisableRepeatButton();
    }
    retryCount += 1;
}

void GameplayManager::OnPlayerWon() {
    if (SwipeManager* swipe = swipeManager.Get()) swipe->SetIsStopped(true);
    CanvasManager* canvas = canvasManager.Get();
    if (!canvas) return;
    canvas->ShootConfetti();
    if (WinPanel* panel = canvas->ShowPanel<WinPanel>()) {
        // The next level starts when the panel hides, not at the win itself, so the player decides
        // how long the result stays up.
        panel->OnHide.Add(this, &GameplayManager::OnWinPanelHided);
    }
}

// ---- Panels and ads ----------------------------------------------------------------------------

void GameplayManager::OnRetryPanelRepeatPressed() {
    TesselEntity::AdsManager* ads = Ads();
    if (!ads) return;
    // Subscribes at the first press. Comparing with the remembered source keeps a second press in
    // the same scene from adding the handler again, which would answer one reward twice.
    if (rewardSource_.Get() != ads) {
        ads->OnRewardObtain.Add(this, &GameplayManager::OnRewardObtained);
        rewardSource_ = ads;
    }
    if (ads->IsRewardedVideoReadyFrom<TesselEntity::AdmobAdsAdapter>()) {
        ads->ShowRewardedVideoFrom<TesselEntity::AdmobAdsAdapter>(kRetryReward);
    } else {
        // The fallback is asked without a readiness check, since no further adapter comes after
        // it.
        ads->ShowRewardedVideoFrom<TesselEntity::ZephraAdsAdapter>(kRetryReward);
    }
}

void GameplayManager::OnRewardObtained(const std::string& rewardIdentifier) {
    // Compares the text, not the pointers, as the left side is a std::string. Rewards with another
    // identifier leave the ball dead.
    if (rewardIdentifier != kRetryReward) return;
    Player* ball = player.Get();
    if (!ball) return;
    ball->Resurrect(0.5f);
    if (SwipeManager* swipe = swipeManager.Get()) swipe->SetIsStopped(false);
    // The row the ball died on; a ball outside the level's rows (a test's, a level of none) has
    // none to make safe.
    const int row = ball->CurrentRow();
    // The range is tested here because MakeRowSafe throws on an index outside the list.
    if (LevelGenerator* generator = levelGenerator.Get();
        generator && row >= 0 && row < static_cast<int>(generator->blockRows.size())) {
        generator->MakeRowSafe(row);
    }
    if (CanvasManager* canvas = canvasManager.Get()) canvas->CloseAllPanels<RetryPanel>();
}

void GameplayManager::OnRetryPanelRetryPressed() {
    world().LoadScene(kGameScene);
}

void GameplayManager::OnWinPanelHided() {
    StartRoutine(NextLevelSequence());
}

// ---- The HUD's buttons -------------------------------------------------------------------------

void GameplayManager::OnPauseButtonPressed() {
    if (CanvasManager* canvas = canvasManager.Get()) canvas->ShowPanel<PausePanel>();
}

void GameplayManager::OnSettingsButtonPressed() {
    CanvasManager* canvas = canvasManager.Get();
    SettingsPanel* panel = canvas ? canvas->ShowPanel<SettingsPanel>() : nullptr;
    if (!panel) return;
    // The initial values first, so that they do not come back through the handlers.
    panel->SetValues(isSoundOn, isVibrationOn);
    panel->OnSoundToggleValueChange.Add(this, &GameplayManager::ToggleSound);
    panel->OnVibrationToggleValueChange.Add(this, &GameplayManager::ToggleVibration);
}

void GameplayManager::OnGameServicesButtonPressed() {
    // A press while signed in does nothing. The result of a new sign-in is read later through this
    // same query, which is why the callback can ignore it.
    if (GameServices::Social::IsLocalUserAuthenticated()) return;
    GameServices::Social::AuthenticateLocalUser(IgnoreResult);
}

// ---- Level flow --------------------------------------------------------------------------------

engine::Routine GameplayManager::NextLevelSequence() {
    // The ad request and the level change come half a second after the fade-out begins, and the
    // fade-in starts once the new level is built. The canvas is looked up again at the end because
    // it may have gone during the wait.
    if (CanvasManager* canvas = canvasManager.Get()) canvas->FadeOut();
    co_await engine::WaitSeconds{0.5f};
    if (TesselEntity::AdsManager* ads = Ads()) ads->ShowInterstitial();
    GoToNextLevel();
    if (CanvasManager* canvas = canvasManager.Get()) canvas->FadeIn();
}

void GameplayManager::GoToNextLevel() {
    CheckAchievements();
    if (SwipeManager* swipe = swipeManager.Get()) swipe->SetIsStopped(false);
    currentLevel = (currentLevel + 1) % static_cast<int>(levelDefinitions.size());
    PlayerPrefs::SetInt("currentLevel", currentLevel);
    // The highest level reached as restored (and put right) at creation, kept up to date here.
    maximumLevel = std::max(currentLevel, maximumLevel);
    PlayerPrefs::SetInt("maximumLevel", maximumLevel);
    PlayerPrefs::SetInt("points", points);
    if (GameServices::Social::IsLocalUserAuthenticated()) {
        GameServices::Social::ReportScore(
            points, GooglePlayIdentifiers::leaderboard_global_leaderboard, IgnoreResult);
    }
    retryCount = 0;
    if (Player* ball = player.Get()) {
        ball->Reset();
        // The teleport to the top is no movement to draw a trail for.
        if (engine::TrailRenderer* trail = ball->trailRenderer.Get()) trail->Clear();
    }
    if (CameraControl* camera = cameraControl.Get()) {
        engine::Transform& t = camera->transform();
        t.SetPosition({0, 0, t.position().z});
    }
    GenerateLevel();
    OnLevelCompleted.Invoke();
}

void GameplayManager::CheckAchievements() {
    for (const AchievementStep& step : kAchievements) {
        // Reports every step reached so far, not only the newest: completing index 25 sends the
        // steps for 9 and 19 again. A report that failed earlier is therefore repeated after the
        // next level.
        if (currentLevel >= step.levelIndex) {
            GameServices::Social::ReportProgress(step.id, 100.0, IgnoreResult);
        }
    }
}

engine::Routine GameplayManager::TimeScaleChangeSequence(float targetTimeScale, float totalTime) {
    engine::Time& time = world().time();
    const float start = time.timeScale();
    const float rate = 1.0f / totalTime;
    float t = 0;
    while (true) {
        // While the world is suspended (a full-screen ad) the ramp waits where it is.
        if (!world().IsSuspended()) {
            time.SetTimeScale(start + (targetTimeScale - start) * std::clamp(t, 0.0f, 1.0f));
            t += time.unscaledDeltaTime() * rate;
        }
        co_await engine::NextFrame{};
        if (t >= 1) break;
    }
    time.SetTimeScale(targetTimeScale);
}
