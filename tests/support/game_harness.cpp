#include "support/game_harness.h"

#include "assembly/product.h"
#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/ads/ad_host.h"
#include "sdk/game_services/games_platform.h"
#include "sdk/zephra/advertisement.h"
#include "services/tessel_unit.h"

namespace harness {

sdk::AdsSdkSettings QuickAds() {
    sdk::AdsSdkSettings s;
    s.seed = 5;
    s.admob.loadLatency = 0.25f;
    s.admob.viewer = "none";
    s.admob.interstitialDuration = 1;
    s.admob.interstitialClosableAfter = 1;
    // With the button allowed after 1 and the video lasting 2, there is a stretch where closing
    // would come before the end; CloseAdWhenAllowed waits it out.
    s.admob.rewardedDuration = 2;
    s.admob.rewardedClosableAfter = 1;
    s.zephra.readyLatency = 0.25f;
    s.zephra.viewer = "none";
    s.zephra.videoDuration = 2;
    s.zephra.skippableAfter = 1;
    return s;
}

void FreshProcess::ResetAll() {
    GameplayManager::ResetForTests();
    TesselEntity::TesselUnit::ResetForTests();
    sdk::admob::MobileAds::ResetForTests();
    sdk::zephra::Advertisement::ResetForTests();
    sdk::game_services::GamesPlatform::ResetForTests();
    sdk::game_services::GamesPlatform::SetBehaviourForTests(
        sdk::game_services::GameServicesBehaviour{0.25f, false});
    engine::PlayerPrefs::ResetForTests();
}

FreshProcess::FreshProcess(const sdk::AdsSdkSettings& ads) {
    engine::Device::SetApplicationIdentity(rowfall::ProductIdentity());
    engine::Device::SetDataDirectory(data.path());
    ResetAll();
    sdk::AdsSdkSettings::SetOverrideForTests(ads);
}

FreshProcess::~FreshProcess() {
    ResetAll();
    // Must follow ResetAll, which has just installed the quick sign-in behaviour again.
    sdk::game_services::GamesPlatform::SetBehaviourForTests(std::nullopt);
    sdk::AdsSdkSettings::SetOverrideForTests(std::nullopt);
    engine::Device::ResetForTests();
}

void FreshProcess::Store(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

void FreshProcess::Restart() {
    // Writes pending preferences to disk before the reset drops them from memory. The ad settings
    // override is untouched and carries over.
    engine::PlayerPrefs::Save();
    ResetAll();
}

namespace {

// Returns a count so that the call can initialise a member and so run before the scene is built.
int StoreAll(const std::map<std::string, int>& stored) {
    for (const auto& [key, value] : stored) FreshProcess::Store(key, value);
    return static_cast<int>(stored.size());
}

}  // namespace

Game::Game(Options options)
    : process(options.ads),
      stored_(StoreAll(options.stored)),
      shaft(Shaft::Options{true, options.levels, options.seed, options.frameSeconds}) {}

GameplayManager& Game::manager() const {
    auto* m = const_cast<engine::World&>(shaft.world).FindObjectOfType<GameplayManager>();
    if (!m) throw std::runtime_error("the game scene has no controller");
    return *m;
}

CanvasManager& Game::canvas() const {
    auto* c = const_cast<engine::World&>(shaft.world).FindObjectOfType<CanvasManager>();
    if (!c) throw std::runtime_error("the game scene has no canvas manager");
    return *c;
}

sdk::AdScreenPresenter* Game::adScreen() {
    return sdk::AdHost::Of(shaft.world).DefaultPresenter();
}

void Game::StartPlaying() {
    // The logo takes touches once its animation has begun.
    for (int i = 0; i < 60 && shaft.world.time().timeScale() == 0; ++i) {
        // Time stands still until a tap on the logo is accepted, so it taps every frame, for up to
        // 60.
        shaft.Step();
        shaft.Tap("LogoGroup");
    }
    shaft.StepUntil([] { return GameplayManager::tesselUnitInitialized; }, 600);
    shaft.Step(30);
}

bool Game::StepUntilAd(int maxFrames) {
    return shaft.StepUntil(
        [this] {
            auto* s = adScreen();
            return s && s->Current();
        },
        maxFrames);
}

bool Game::CloseAdWhenAllowed(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        auto* s = adScreen();
        if (!s || !s->Current()) return false;
        const bool rewarded = s->Current()->kind == sdk::FullScreenAdKind::RewardedVideo;
        // A rewarded video must also have finished: with QuickAds that is at 2 seconds, not at 1
        // when the button may appear.
        if (s->IsCloseButtonShown() && (!rewarded || s->HasFinished())) {
            return shaft.TapIn(s->gameObject(), "Close");
        }
        shaft.Step();
    }
    return false;
}

}  // namespace harness
