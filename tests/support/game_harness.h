#pragma once
// The whole game, headless, in a fresh "process": the process-wide state of the controller, the
// service unit, the stand-in SDKs and the preference store reset, and a data folder of its own.
// The stand-in ad networks load at once-ish and play short ads nobody closes but the test (or
// the built-in player); sign-in takes a quarter of a second.
#include <map>
#include <optional>
#include <string>

#include "gameplay/gameplay_manager.h"
#include "interface/canvas_manager.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/ads/ads_sdk_settings.h"
#include "support/shaft_harness.h"
#include "support/temp_dir.h"

namespace harness {

// The ads of a test run: quick loads, 1-second interstitials and 2-second rewarded videos, closed
// only by a press.
sdk::AdsSdkSettings QuickAds();

// Resets everything process-wide; the destructor does it again.
class FreshProcess {
  public:
    explicit FreshProcess(const sdk::AdsSdkSettings& ads = QuickAds());
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    // Stored preferences for the next scene load (written to the data folder's store).
    static void Store(const std::string& key, int value);
    // A new process on the same data folder: everything reset but the files.
    static void Restart();

    test_support::TempDir data;

  private:
    static void ResetAll();
};

// The game scene with its controller, in a fresh process.
class Game {
  public:
    struct Options {
        std::optional<LevelSet> levels;  // the shipped levels when none are given
        std::uint32_t seed = 1;
        sdk::AdsSdkSettings ads = QuickAds();
        // Preferences in the store before the scene loads.
        std::map<std::string, int> stored;
        double frameSeconds = 1.0 / 60.0;
    };
    Game() : Game(Options{}) {}
    explicit Game(Options options);

    FreshProcess process;

  private:
    int stored_;  // written between the fresh process and the scene load

  public:
    Shaft shaft;

    GameplayManager& manager() const;
    CanvasManager& canvas() const;
    // The ad on the screen, if any.
    sdk::AdScreenPresenter* adScreen();
    // The first open panel of type T (shown and not hidden yet), or nullptr.
    template <class T>
    T* Panel() const;
    // Taps the logo away and waits until the ads manager is up and the countdown has passed.
    void StartPlaying();
    // Steps until the ads manager reports a video or interstitial on the screen (or not).
    bool StepUntilAd(int maxFrames = 600);
    // Presses the ad's close button once it shows (for a rewarded video: after its end).
    bool CloseAdWhenAllowed(int maxFrames = 1200);
};

template <class T>
T* Game::Panel() const {
    engine::Transform* holder = canvas().panelHolder.Get();
    if (!holder) return nullptr;
    for (T* p : holder->gameObject().template GetComponentsInChildren<T>()) {
        const engine::Animator* a = p->animator.Get();
        if (!a || a->GetBool("Shown")) return p;
    }
    return nullptr;
}

}  // namespace harness
