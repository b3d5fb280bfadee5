// The overlay panels, pressed where a player's finger would press them.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_graphics.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/settings_panel.h"
#include "interface/panels/win_panel.h"
#include "sdk/game_services/social_platform.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

// Opens each panel, presses its buttons and checks what comes out: events, the time scale, a
// stored preference, opened pages or game-services screens. Most presses go through the touch
// path, so Open first gives the panel half a second to come in. The derived fixtures add what one
// panel needs: the retry tests drop the backend to choose the frame length and call the button
// handlers directly, the settings tests install a fake game-services provider around each test,
// and the rating tests count the panel's cancels and hides.
class PanelsTest : public InterfaceFixture {
  protected:
    // Shows a panel and lets it come in (its animation runs on real time).
    template <typename T>
    T& Open() {
        T* panel = canvas().template ShowPanel<T>();
        // Throws because gtest's ASSERT macros work only in functions that return void, and this
        // one has to return the panel.
        if (!panel) throw std::runtime_error("no template");
        world.Step(30);
        return *panel;
    }
};

TEST_F(PanelsTest, PauseStopsGameTimeUntilItsResumeButtonIsTouched) {
    // Any speed other than 1 would do: it shows that resuming sets 1 instead of restoring the
    // earlier value.
    world.time().SetTimeScale(0.5f);
    engine::Handle<PausePanel> pause = &Open<PausePanel>();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    double gameTime = world.time().time();
    int hides = 0;
    pause->OnHide.Add([&] { ++hides; });
    // The touch takes two frames, both at time scale 0. The release resumes the game, but the new
    // scale counts only from the next frame.
    TouchPart(*pause, "Window/ResumeButton");
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(world.time().time(), gameTime);   // no game time passed under the panel
    EXPECT_EQ(world.time().timeScale(), 1.0f);  // 1, not the 0.5 before the pause
    // Game time runs again, so the hidden panel's destroy delay can pass: 41 frames are 0.683 s.
    world.Step(41);
    EXPECT_FALSE(pause);
}

TEST_F(PanelsTest, APausePanelComesInWhileTheGameStandsStill) {
    PausePanel& pause = *canvas().ShowPanel<PausePanel>();
    world.Step(30);
    // Opening the panel set the time scale to 0, so an animation on game time would have stayed at
    // alpha 0.
    EXPECT_FLOAT_EQ(pause.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(PanelsTest, WinPanelHidesFromItsButton) {
    engine::Handle<WinPanel> win = &Open<WinPanel>();
    int hides = 0;
    win->OnHide.Add([&] { ++hides; });
    TouchPart(*win, "Window/NextButton");
    EXPECT_EQ(hides, 1);
    // The handle can still be read here: the panel stays for its destroy delay after the press.
    EXPECT_FALSE(win->animator->GetBool("Shown"));
}

TEST_F(PanelsTest, RetryPanelButtonsRaiseTheirEventsAndNeverHideThePanel) {
    RetryPanel& retry = Open<RetryPanel>();
    int repeats = 0, retries = 0, hides = 0;
    retry.OnRepeatPress.Add([&] { ++repeats; });
    retry.OnRetryPress.Add([&] { ++retries; });
    retry.OnHide.Add([&] { ++hides; });
    // Pressed a little over half a second after opening, well inside the three seconds in which a
    // repeat is offered.
    TouchPart(retry, "Window/RepeatButton");
    TouchPart(retry, "Window/RetryButton");
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(hides, 0);
    // Closing is left to whoever listens to the two events; the panel stays up and both buttons
    // can be pressed in turn.
    EXPECT_TRUE(retry.animator->GetBool("Shown"));
}

// The offer's clock without a backend, so that frames can be any length.
class RetryCountdownTest : public PanelsTest {
  protected:
    // Without a backend the world takes its frame length from SetFixedRealStep, and no touches
    // arrive. The length is set before the panel is shown, so the offer's first frame already has
    // it. The listeners write to the fixture's counters, which outlive the panel.
    RetryPanel& OpenAt(double frameSeconds) {
        world.SetBackend(nullptr);
        world.SetFixedRealStep(frameSeconds);
        RetryPanel& panel = *canvas().ShowPanel<RetryPanel>();
        panel.OnRepeatPress.Add([this] { ++repeats; });
        panel.OnRetryPress.Add([this] { ++retries; });
        return panel;
    }
    // The share of the offer still left, 1 at the start and 0 once it is over.
    float Fill(RetryPanel& p) { return p.repeatImage->fillAmount(); }
    int repeats = 0, retries = 0;
};

TEST_F(RetryCountdownTest, TheOfferRunsDownOverThreeSecondsOfGameTime) {
    RetryPanel& panel = OpenAt(0.25);
    // Six frames of 0.25 s leave 1 - 1.5 / 3 = 0.5 of the circle.
    world.Step(6);  // 1.5 s
    EXPECT_FLOAT_EQ(Fill(panel), 0.5f);
    world.SetFixedRealStep(0.1);
    // 1.5 + 14 x 0.1 = 2.9 s: the press comes just before the end and must still count.
    world.Step(14);  // 2.9 s
    panel.OnRepeatButtonPressed();
    EXPECT_EQ(repeats, 1);
}

TEST_F(RetryCountdownTest, AtThreeSecondsTheOfferIsGone) {
    RetryPanel& panel = OpenAt(0.25);
    // 0.25 has an exact binary form, so the sum is 3.0 without rounding and the test hits the
    // limit itself: at three seconds the offer is already over.
    world.Step(12);  // 3.0 s exactly
    EXPECT_FLOAT_EQ(Fill(panel), 0.0f);
    panel.OnRepeatButtonPressed();
    world.Step(4);
    // Pressed again a second later, to see that the offer does not come back once it has run out.
    panel.OnRepeatButtonPressed();
    EXPECT_EQ(repeats, 0);
    // The end of the offer takes away the repeat only; a retry can still be pressed.
    panel.OnRetryButtonPressed();
    EXPECT_EQ(retries, 1);
}

TEST_F(RetryCountdownTest, TheOfferWaitsWhileGameTimeStands) {
    RetryPanel& panel = OpenAt(0.25);
    world.time().SetTimeScale(0);
    world.Step(40);  // ten seconds of real time
    // Still full after ten real seconds, so the clock runs on game time, unlike the panel's fade.
    EXPECT_FLOAT_EQ(Fill(panel), 1.0f);
    panel.OnRepeatButtonPressed();
    EXPECT_EQ(repeats, 1);
}

TEST_F(RetryCountdownTest, DisablingEndsTheOfferAtOnceButNotTheRestart) {
    RetryPanel& panel = OpenAt(1.0 / 60.0);
    panel.DisableRepeatButton();
    world.Step();
    // Only one frame of 1/60 s has passed, so the empty circle comes from the call and not from
    // the clock.
    EXPECT_FLOAT_EQ(Fill(panel), 0.0f);
    panel.OnRepeatButtonPressed();
    EXPECT_EQ(repeats, 0);
    panel.OnRetryButtonPressed();
    EXPECT_EQ(retries, 1);
}

TEST_F(RetryCountdownTest, ALongerTimeoutFromTheSceneIsKeptByTheClone) {
    // The change has to come before OpenAt, because a clone takes the template's value when it is
    // made.
    for (auto& t : canvas().panelTemplates) {
        if (auto* r = dynamic_cast<RetryPanel*>(t.Get())) r->repeatTimeoutSeconds = 5;
    }
    RetryPanel& panel = OpenAt(0.25);
    world.Step(16);  // 4 s
    // 1 - 4 / 5 = 0.2. With the usual three seconds the offer would be over by now and the press
    // below would raise nothing.
    EXPECT_FLOAT_EQ(Fill(panel), 0.2f);
    panel.OnRepeatButtonPressed();
    EXPECT_EQ(repeats, 1);
}

// The continue button shows whether the offer stands: it takes presses while it does, and once
// the offer has run out or been refused it is disabled (drawn so) and a touch on it goes nowhere.
TEST_F(RetryCountdownTest, TheContinueButtonIsDisabledOnceTheOfferIsGone) {
    struct Case {
        const char* what;
        bool refuse;    // DisableRepeatButton, as at the eleventh death
        int frames;     // quarter seconds waited
        bool standing;  // the offer still stands
    } cases[] = {
        {"fresh", false, 1, true},
        {"at 2.75 s", false, 11, true},
        {"run out", false, 12, false},
        {"refused", true, 1, false},
    };
    for (const Case& c : cases) {
        RetryPanel& panel = OpenAt(0.25);
        if (c.refuse) panel.DisableRepeatButton();
        world.Step(c.frames);
        engine::Button* button = panel.repeatButton.Get();
        ASSERT_NE(button, nullptr) << c.what;
        EXPECT_EQ(panel.IsOfferStanding(), c.standing) << c.what;
        EXPECT_EQ(button->interactable, c.standing) << c.what;
        EXPECT_EQ(button->currentState() == engine::SelectionState::Disabled, !c.standing)
            << c.what;
        // Drawn so in the very frame the offer ends: the face carries the disabled tint.
        const engine::Graphic* face = button->tintedGraphic();
        bool drawn = false;
        for (const engine::UIGraphicView& v : engine::ui::CollectGraphics(world)) {
            if (v.graphic != face) continue;
            drawn = true;
            EXPECT_EQ(v.tint,
                      c.standing ? button->colors.normalColor : button->colors.disabledColor)
                << c.what;
        }
        EXPECT_TRUE(drawn) << c.what;
        EXPECT_EQ(button->Click(), c.standing) << c.what;  // what a tap or a key would do
        panel.Hide();
    }
    EXPECT_EQ(repeats, 2);
    // The restart button never changes.
    RetryPanel& panel = OpenAt(0.25);
    panel.DisableRepeatButton();
    EXPECT_TRUE(Part(panel, "Window/RetryButton").GetComponent<engine::Button>()->Click());
    EXPECT_EQ(retries, 1);
}

// The game-services SDK as the settings panel sees it: who is signed in, which screens opened.
class FakeSocialPlatform : public sdk::game_services::ISocialPlatform {
  public:
    bool signedIn = false;
    int achievementScreens = 0, leaderboardScreens = 0, signIns = 0;
    bool IsLocalUserAuthenticated() const override { return signedIn; }
    // Counts the call and drops the completion, so a sign-in started here never finishes.
    void AuthenticateLocalUser(Completion) override { ++signIns; }
    void ReportProgress(const std::string&, double, Completion) override {}
    void ReportScore(std::int64_t, const std::string&, Completion) override {}
    void ShowAchievementsUI() override { ++achievementScreens; }
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
};

class SettingsPanelTest : public PanelsTest {
  protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // Comes after the base SetUp, once the scene is built; the panel is opened later, inside
        // each test.
        sdk::game_services::Social::SetActive(&platform);
    }
    void TearDown() override {
        // The active provider is a plain pointer to this fixture's member, so it has to be cleared
        // before the member goes, or the next test would find a dangling one.
        sdk::game_services::Social::SetActive(nullptr);
        PanelsTest::TearDown();
    }
    FakeSocialPlatform platform;
};

TEST_F(SettingsPanelTest, SetValuesReachesOnlyListenersAddedBeforeIt) {
    SettingsPanel& settings = Open<SettingsPanel>();
    std::vector<bool> early;
    settings.OnSoundToggleValueChange.Add([&](bool v) { early.push_back(v); });
    // Sound first, then vibration, as the two checks below show.
    settings.SetValues(false, true);
    EXPECT_FALSE(settings.soundToggle->isOn());
    EXPECT_TRUE(settings.vibrationToggle->isOn());
    // A single entry: the value did change from on to off, and the listener was already there to
    // hear it.
    EXPECT_EQ(early, std::vector<bool>{false});  // the toggle changed and told the panel

    // The game adds its handlers after SetValues: the initial values never reach them.
    std::vector<bool> sound, vibration;
    settings.OnSoundToggleValueChange.Add([&](bool v) { sound.push_back(v); });
    settings.OnVibrationToggleValueChange.Add([&](bool v) { vibration.push_back(v); });
    EXPECT_TRUE(sound.empty());
    EXPECT_TRUE(vibration.empty());

    // A touch flips the toggle, so sound goes from off to on and vibration from on to off, each
    // reaching its own listener once.
    TouchPart(settings, "Window/SoundToggle/Box");
    TouchPart(settings, "Window/VibrationToggle/Box");
    EXPECT_EQ(sound, std::vector<bool>{true});
    EXPECT_EQ(vibration, std::vector<bool>{false});
}

TEST_F(SettingsPanelTest, CheckMarksShowTheToggleStates) {
    SettingsPanel& settings = Open<SettingsPanel>();
    settings.SetValues(false, true);
    // The mark is shown and hidden through its Image component, so the test reads enabled() and
    // not whether the object is active.
    EXPECT_FALSE(Part(settings, "Window/SoundToggle/Box/Checkmark")
                     .GetComponent<engine::Image>()
                     ->enabled());
    EXPECT_TRUE(Part(settings, "Window/VibrationToggle/Box/Checkmark")
                    .GetComponent<engine::Image>()
                    ->enabled());
}

TEST_F(SettingsPanelTest, GameServicesScreensOpenOnlyForASignedInPlayer) {
    SettingsPanel& settings = Open<SettingsPanel>();
    TouchPart(settings, "Window/AchievementsButton");
    TouchPart(settings, "Window/LeaderboardsButton");
    EXPECT_EQ(platform.achievementScreens + platform.leaderboardScreens, 0);
    EXPECT_EQ(platform.signIns, 0);  // signed out: nothing, not even a sign-in
    // Signing in while the panel is open is enough: the state is asked for at each press and not
    // kept from the opening.
    platform.signedIn = true;
    TouchPart(settings, "Window/AchievementsButton");
    EXPECT_EQ(platform.achievementScreens, 1);
    TouchPart(settings, "Window/LeaderboardsButton");
    EXPECT_EQ(platform.leaderboardScreens, 1);
}

// The two screen buttons look as they act: disabled until the player is signed in.
TEST_F(SettingsPanelTest, TheScreenButtonsFollowTheSignIn) {
    SettingsPanel& settings = Open<SettingsPanel>();
    EXPECT_FALSE(settings.achievementsButton->interactable);
    EXPECT_FALSE(settings.leaderboardsButton->interactable);
    platform.signedIn = true;
    world.Step();
    EXPECT_TRUE(settings.achievementsButton->interactable);
    EXPECT_TRUE(settings.leaderboardsButton->interactable);
}

TEST_F(SettingsPanelTest, WithoutAGameServicesProviderTheButtonsDoNothing) {
    SettingsPanel& settings = Open<SettingsPanel>();
    // Taken away after opening, so the handlers themselves have to cope with a null provider when
    // they are pressed.
    sdk::game_services::Social::SetActive(nullptr);
    settings.OnAchievementsButtonPressed();
    settings.OnLeaderboardsButtonPressed();
    EXPECT_EQ(platform.achievementScreens + platform.leaderboardScreens, 0);
}

TEST_F(SettingsPanelTest, CloseButtonHidesThePanel) {
    engine::Handle<SettingsPanel> settings = &Open<SettingsPanel>();
    TouchPart(*settings, "Window/CloseButton");
    // Past the destroy delay of about 0.67 s, so the button led to a real Hide and not just to a
    // fade.
    world.Step(41);
    EXPECT_FALSE(settings);
}

class RateMeTest : public PanelsTest {
  protected:
    RateMePanel& OpenRateMe() {
        RateMePanel& p = Open<RateMePanel>();
        // Added after opening, so the counts hold only what the presses cause.
        p.OnRateMeCancel.Add([this] { ++cancels; });
        p.OnHide.Add([this] { ++hides; });
        return p;
    }
    std::vector<bool> Lit(RateMePanel& p) {
        std::vector<bool> out;
        // A star is lit when it carries the very sprite the panel uses for enabled stars; the
        // result follows the order of starImages.
        for (auto& image : p.starImages) out.push_back(image->sprite == p.enabledStarSprite);
        return out;
    }
    int cancels = 0, hides = 0;
};

// The stars start unlit, so that whichever star is touched first, the prompt answers at once.
TEST_F(RateMeTest, StarsLightUpToTheOneTouched) {
    RateMePanel& p = OpenRateMe();
    EXPECT_EQ(Lit(p), (std::vector<bool>{false, false, false, false, false}));
    TouchPart(p, "Window/Star5");
    EXPECT_EQ(Lit(p), (std::vector<bool>{true, true, true, true, true}));
    TouchPart(p, "Window/Star3");
    EXPECT_EQ(p.starNumber, 2);
    EXPECT_EQ(Lit(p), (std::vector<bool>{true, true, true, false, false}));
    TouchPart(p, "Window/Star1");
    EXPECT_EQ(Lit(p), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(RateMeTest, ALowRatingCountsAsACancelAndLeavesThePreference) {
    RateMePanel& p = OpenRateMe();
    TouchPart(p, "Window/Star4");  // passes 3: still below 4
    TouchPart(p, "Window/RateButton");
    EXPECT_EQ(cancels, 1);
    // A low rating still closes the panel; what it leaves out is the store page and the stored
    // mark.
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RateMePanel::AskedRateMeKey));
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
}

TEST_F(RateMeTest, TheTopStarSendsThePlayerToTheStoreOnce) {
    // Set before the press, because the page's address is built from the identifier.
    engine::Device::SetPackageIdentifier("io.rowfall.game");
    RateMePanel& p = OpenRateMe();
    TouchPart(p, "Window/Star5");
    TouchPart(p, "Window/RateButton");
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(hides, 1);
    // The key is written out here instead of taken from the constant, so changing its text fails
    // the test. Players' saved answers are stored under this text and would no longer be found.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ASKEDRATEME"), 1);
    EXPECT_EQ(
        engine::Device::OpenedUrls(),
        std::vector<std::string>{"https://play.google.com/store/apps/details?id=io.rowfall.game"});
}

TEST_F(RateMeTest, RateWithoutAStarMeansFiveStars) {
    RateMePanel& p = OpenRateMe();
    // Pressed with no star touched: the untouched value counts as the top rating, so the store
    // opens and no cancel is raised.
    p.OnRateButtonPressed();
    EXPECT_EQ(engine::Device::OpenedUrls().size(), 1u);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(hides, 1);
}

TEST_F(RateMeTest, CancelRaisesTheCancelThenHides) {
    RateMePanel& p = OpenRateMe();
    std::vector<std::string> order;
    // Added on top of the counters from OpenRateMe; both events write to one list, so it records
    // their order as well as their number.
    p.OnRateMeCancel.Add([&] { order.push_back("cancel"); });
    p.OnHide.Add([&] { order.push_back("hide"); });
    TouchPart(p, "Window/CancelButton");
    // A listener to the cancel can rely on running before the panel starts to leave.
    EXPECT_EQ(order, (std::vector<std::string>{"cancel", "hide"}));
    EXPECT_TRUE(engine::Device::OpenedUrls().empty());
}

TEST_F(RateMeTest, TheStorePageFollowsThePackageIdentifier) {
    engine::Device::SetPackageIdentifier("com.example.other");
    // Static, so no panel has to be open: the address depends on the identifier set on the device
    // at the time of the call.
    EXPECT_EQ(RateMePanel::StorePageUrl(),
              "https://play.google.com/store/apps/details?id=com.example.other");
}

}  // namespace
}  // namespace interface_test
