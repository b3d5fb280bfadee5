// The game's controller on the headless game scene: start-up and progress, the handlers of the
// ball's events, the panels' buttons pressed through the touch path, the ads in play and the
// reports to the game services.
#include "gameplay/gameplay_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "advertising/ads_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "gameplay/google_play_identifiers.h"
#include "gameplay/shaft_geometry.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "interface/panels/win_panel.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/game_services/games_platform.h"
#include "services/tessel_unit.h"
#include "support/game_harness.h"

using engine::PlayerPrefs;
using harness::Game;
using harness::Shaft;
namespace gs = sdk::game_services;

namespace {

// Names run from Level0 and each level has three rows unless told otherwise. With keeps that
// default, so the tests that speak of rows 0 to 2, or of row 3 as the place below them, depend on
// it.
LevelSet Levels(int count, int rows = 3) {
    LevelSet set;
    for (int i = 0; i < count; ++i) {
        set.levelDefinitions.push_back(harness::PlainLevel(rows, "Level" + std::to_string(i)));
    }
    return set;
}

// The stored pairs are the preferences the game finds when it starts, so a test can begin on a
// later level or with the tutorials already shown. An empty map gives a first start.
Game::Options With(int levels, std::map<std::string, int> stored = {}) {
    Game::Options o;
    o.levels = Levels(levels);
    o.stored = std::move(stored);
    return o;
}

std::string Text(const engine::Handle<engine::Text>& t) {
    return t ? t->text : "<none>";
}

// Steps until the panel of type T is open and its buttons take touches.
template <class T>
T* WaitForPanel(Game& g, int frames = 120) {
    // The lookup inside the predicate just ends the wait. The panel is looked up again after the
    // extra 20 frames because it may have closed meanwhile, and a pointer kept from before could
    // be stale. A timeout is not reported here: it comes back as null, so callers assert on the
    // result before tapping.
    T* found = nullptr;
    g.shaft.StepUntil([&] { return (found = g.Panel<T>()) != nullptr; }, frames);
    g.shaft.Step(20);  // sliding in
    return g.Panel<T>();
}

int Count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// Keeps the order of the history and takes refused reports too, since the accepted flag is not
// looked at. Tests that run signed out rely on this.
std::vector<std::string> ReportedAchievements() {
    std::vector<std::string> ids;
    for (const auto& r : gs::GamesPlatform::Instance().History()) {
        if (r.kind == gs::ServiceReport::Kind::Achievement) ids.push_back(r.id);
    }
    return ids;
}

// Passes on the screen's count without looking at the kind of ad, so the test that uses it checks
// the kind separately. Before an ad screen exists the count is 0.
int Interstitials(Game& g) {
    auto* s = g.adScreen();
    return s ? s->PresentedCount() : 0;
}

}  // namespace

// ---- start-up --------------------------------------------------------------------------------

TEST(GameStart, AFirstStartWithAnEmptyStore) {
    Game g(With(3));
    g.shaft.Step();
    GameplayManager& m = g.manager();
    EXPECT_EQ(GameplayManager::currentLevel, 0);
    EXPECT_EQ(Text(g.canvas().levelText), "Level: 1");
    EXPECT_EQ(Text(g.canvas().pointsText), "00000000");
    EXPECT_EQ(Text(g.canvas().progressText), "0");  // row -7 of 3, clamped
    EXPECT_TRUE(GameplayManager::isSoundOn);
    EXPECT_TRUE(GameplayManager::isVibrationOn);
    EXPECT_EQ(m.audioMixer->GetFloat("SoundVolume"), 0.0f);  // full volume
    // The default of -1 tells a key that was never written from a stored 0, so these two lines
    // prove that the start itself saved the switches.
    EXPECT_EQ(PlayerPrefs::GetInt("isSoundOn", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("isVibrationOn", -1), 1);
    // Time stands still behind the logo until the tap further down sets the scale to 1.
    EXPECT_EQ(g.shaft.world.time().timeScale(), 0.0f);
    EXPECT_TRUE(m.logoGroup->animator->GetBool("Shown"));
    EXPECT_EQ(g.Panel<RateMePanel>(), nullptr);  // never in the first minute

    // The game services: configured with an identity token, logging, and active.
    EXPECT_EQ(gs::GamesPlatform::InitializeCount(), 1);
    EXPECT_TRUE(gs::GamesPlatform::Instance().Configuration().requestIdToken);
    EXPECT_TRUE(gs::GamesPlatform::DebugLogEnabled());
    EXPECT_EQ(gs::Social::Active(), &gs::GamesPlatform::Instance());

    // Behind the logo the level is laid out; a tap on the logo starts the game.
    EXPECT_EQ(g.shaft.generator().blockRows.size(), 3u);
    ASSERT_TRUE(g.shaft.Tap("LogoGroup"));
    EXPECT_EQ(g.shaft.world.time().timeScale(), 1.0f);
    EXPECT_FALSE(m.logoGroup->animator->GetBool("Shown"));
    EXPECT_TRUE(g.shaft.StepUntil([] { return GameplayManager::tesselUnitInitialized; }, 600));
}

// Covers reading, normalising and writing back in one pass: a stored 2 counts as on and is saved
// again as 1, while 0 stays 0.
TEST(GameStart, StoredSwitchesAreRestoredAndWrittenBack) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        Game g(With(1, {{"isSoundOn", c.stored}, {"isVibrationOn", c.stored}}));
        EXPECT_EQ(GameplayManager::isSoundOn, c.on) << c.stored;
        EXPECT_EQ(GameplayManager::isVibrationOn, c.on) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("isSoundOn"), c.on ? 1 : 0) << c.stored;
        const float level = *g.manager().audioMixer->GetFloat("SoundVolume");
        if (c.on) {
            EXPECT_EQ(level, 0.0f);
        } else {
            // std::log is the natural logarithm, so the expected level is about -124.3. A base-10
            // logarithm would give about -54 and fail here.
            EXPECT_NEAR(level, 20 * std::log(0.002f), 1e-3f);  // the mixer's lowest level
        }
        // Vibration on death follows the switch.
        const int before = engine::Device::VibrationCount();
        g.shaft.player().OnDeath.Invoke();
        // The vibration counter belongs to the process and keeps growing from case to case, so the
        // difference is compared and not the total.
        EXPECT_EQ(engine::Device::VibrationCount() - before, c.on ? 1 : 0) << c.stored;
    }
}

// Stored progress is checked against what it means (a list shortened since, or an edited file):
// levels inside the list, a current level no further than the highest one reached, points of 0
// or more. Each value put right is one warning naming its key; what fits is taken as it is.
TEST(GameStart, StoredProgressIsPutInRangeWithAWarningNamingTheKey) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int current, maximum, points;  // stored
        int level, reached, restored;  // used
        const char* warning;           // a fragment of the one warning, or none
    } cases[] = {
        {1, 2, 500, 1, 2, 500, nullptr},
        {2, 2, kMax, 2, 2, kMax, nullptr},
        {-5, 2, 0, 0, 2, 0, "\"currentLevel\" of -5 lies outside the level list; 0 is used"},
        {7, 2, 0, 2, 2, 0, "\"currentLevel\" of 7 lies outside the level list; 2 is used"},
        {2, 0, 0, 0, 0, 0,
         "\"currentLevel\" of 2 lies beyond the highest level reached; 0 is used"},
        {0, kMax, 0, 0, 2, 0,
         "\"maximumLevel\" of 2147483647 lies outside the level list; 2 is used"},
        {0, -1, 0, 0, 0, 0, "\"maximumLevel\" of -1 lies outside"},
        {0, 0, -50, 0, 0, 0, "\"points\" of -50 is below 0; 0 is used"},
        {0, 0, kMin, 0, 0, 0, "\"points\" of -2147483648 is below 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.maximum) + " " +
                     std::to_string(c.points));
        engine::Log::Capture log;
        Game g(With(
            3, {{"currentLevel", c.current}, {"maximumLevel", c.maximum}, {"points", c.points}}));
        EXPECT_EQ(GameplayManager::currentLevel, c.level);
        EXPECT_EQ(GameplayManager::maximumLevel, c.reached);
        EXPECT_EQ(GameplayManager::points, c.restored);
        EXPECT_EQ(Text(g.canvas().levelText), "Level: " + std::to_string(c.level + 1));
        std::vector<std::string> warnings;
        for (const std::string& w : log.Texts(engine::LogLevel::Warning))
            if (w.find("GameplayManager") != std::string::npos) warnings.push_back(w);
        if (c.warning) {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty());
        }
    }
}

// Points near the top of the range saturate instead of wrapping: the HUD, the store and the
// leaderboard all get the largest score, never a negative one.
TEST(GameEvents, PointsSaturateAtTheLargestScore) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The second level: no tutorial stops the game.
    Game g(With(2, {{"currentLevel", 1}, {"maximumLevel", 1}, {"points", kMax - 150}}));
    g.StartPlaying();
    Player& ball = g.shaft.player();
    ball.OnBlockColorChange.Invoke();  // +100
    EXPECT_EQ(GameplayManager::points, kMax - 50);
    ball.OnBlockColorChange.Invoke();  // +200
    EXPECT_EQ(GameplayManager::points, kMax);
    ball.OnHitHard.Invoke();
    EXPECT_EQ(GameplayManager::points, kMax);
    g.manager().bounceNumber = kMax - 1;  // a series longer than any game: no overflow either
    ball.OnBlockColorChange.Invoke();
    EXPECT_EQ(GameplayManager::points, kMax);
    g.shaft.Step();
    EXPECT_EQ(Text(g.canvas().pointsText), "2147483647");

    ASSERT_TRUE(g.shaft.Tap("GameServicesButton"));
    g.shaft.Step(20);
    ASSERT_TRUE(gs::Social::IsLocalUserAuthenticated());
    g.manager().GoToNextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("points", -1), kMax);
    const std::vector<gs::ServiceReport> history = gs::GamesPlatform::Instance().History();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().kind, gs::ServiceReport::Kind::Score);
    EXPECT_EQ(history.back().value, kMax);
}

// An edited current level unlocks nothing: it is only played once it was reached, so the
// achievements follow the levels really played.
TEST(LevelFlow, AnEditedLevelUnlocksNoAchievements) {
    Game g(With(12, {{"currentLevel", std::numeric_limits<int>::max()}}));
    g.StartPlaying();
    EXPECT_EQ(GameplayManager::currentLevel, 0);
    g.manager().GoToNextLevel();
    EXPECT_TRUE(gs::GamesPlatform::Instance().History().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("maximumLevel", -1), 1);
}

// The prompt is decided when the scene starts, so the test moves real time forward and then
// reloads. The last ask time is static and the world's clock runs on, so both outlive each reload.
TEST(GameStart, TheRateMePromptFollowsItsTimes) {
    Game::Options o = With(1);
    // Long frames keep the number of steps small: a minute takes 120 of them. The price is that
    // every moment in this test is known to half a second at best, hence the margins around the
    // limits.
    o.frameSeconds = 0.5;  // two frames a second of real time
    Game g(o);
    engine::World& world = g.shaft.world;
    auto reload = [&] {
        world.LoadScene(0);
        g.shaft.Step();
    };
    // Stops at the first frame at or past the given moment. The large frame limit is just a guard
    // against an endless loop.
    auto stepTo = [&](double realSeconds) {
        g.shaft.StepUntil([&] { return world.time().realtimeSinceStartup() >= realSeconds; },
                          100000);
    };
    stepTo(59);
    reload();  // not a minute yet
    EXPECT_EQ(g.Panel<RateMePanel>(), nullptr);
    stepTo(61);
    reload();
    RateMePanel* rate = WaitForPanel<RateMePanel>(g);
    ASSERT_NE(rate, nullptr);
    const double cancelledAt = world.time().realtimeSinceStartup();
    ASSERT_TRUE(g.shaft.TapIn(rate->gameObject(), "CancelButton"));
    // Cancelling puts the stored ask time 120 s into the future, and a further minute must pass
    // after that. The next prompt is therefore due about 180 s after the cancel, which the reloads
    // at 178 s and 182 s bracket. The tolerance of 1.5 s equals three frames.
    EXPECT_NEAR(GameplayManager::lastRateMeAskTime, cancelledAt + 120, 1.5);

    stepTo(cancelledAt + 178);
    reload();
    EXPECT_EQ(g.Panel<RateMePanel>(), nullptr);
    stepTo(cancelledAt + 182);
    reload();
    EXPECT_NE(g.Panel<RateMePanel>(), nullptr);

    // Once rated, never again.
    harness::FreshProcess::Store("ASKEDRATEME", 1);
    // 400 s is far beyond the 180 s wait, so time no longer holds the prompt back and its absence
    // must come from the stored flag.
    stepTo(world.time().realtimeSinceStartup() + 400);
    reload();
    EXPECT_EQ(g.Panel<RateMePanel>(), nullptr);
}

// The ads have to be up before the reload, which StartPlaying and the assertion after it secure.
// The load history is then measured, so that any request made by a second start would make it
// longer.
TEST(GameStart, AReloadNeitherConfiguresTheServicesNorShowsTheLogoAgain) {
    Game g(With(2));
    g.StartPlaying();
    ASSERT_TRUE(GameplayManager::tesselUnitInitialized);
    const std::size_t loads = sdk::admob::MobileAds::LoadHistory().size();
    g.shaft.world.LoadScene(0);
    g.shaft.Step(60);
    EXPECT_EQ(gs::GamesPlatform::InitializeCount(), 1);
    // A scale of 1 straight after the reload shows that the pause behind the logo was skipped as
    // well as the logo itself.
    EXPECT_EQ(g.shaft.world.time().timeScale(), 1.0f);
    EXPECT_FALSE(g.manager().logoGroup->animator->GetBool("Shown"));
    // The ads manager, up already, is not started again: no new loads.
    EXPECT_EQ(sdk::admob::MobileAds::LoadHistory().size(), loads);
}

// No frame runs between the construction and the reload, so the first scene's start-up sequence
// cannot have finished. The flag must still be false afterwards, and it turns true only if the new
// scene runs the sequence itself.
TEST(GameStart, AReloadBeforeTheAdsAreUpStartsTheirSequenceAgain) {
    Game g(With(2));
    g.shaft.world.LoadScene(0);  // at once, before the ads manager is up
    g.shaft.Step();
    EXPECT_FALSE(GameplayManager::tesselUnitInitialized);
    EXPECT_TRUE(g.shaft.StepUntil([] { return GameplayManager::tesselUnitInitialized; }, 600));
}

TEST(GameStart, TheHudShowsProgressFromNoneToAll) {
    Game g(With(1));
    g.StartPlaying();
    EXPECT_EQ(Text(g.canvas().progressText), "0");
    Player& ball = g.shaft.player();
    // The level's rows are 0 to 2, so RowHeight(3) is one step past the last row, and two units
    // less puts the ball clearly below it.
    ball.transform().SetPosition({0, ShaftGeometry::RowHeight(3) - 2, 0});  // below the last row
    // The body is moved along with the transform so that both agree on the position when the next
    // frame runs.
    ball.body->MovePosition(ball.transform().position());
    g.shaft.Step();
    EXPECT_EQ(Text(g.canvas().progressText), "100");
}

// ---- points and tutorials --------------------------------------------------------------------

TEST(GameEvents, ColourBouncesEarnARisingSeriesThatABoostRestarts) {
    Game g(With(2, {{"currentLevel", 1}, {"maximumLevel", 1}}));
    g.StartPlaying();
    auto& audio = g.shaft.world.GetSystem<engine::AudioSystem>();
    audio.ClearRecord();
    Player& ball = g.shaft.player();
    for (int i = 0; i < 4; ++i) ball.OnBlockColorChange.Invoke();
    EXPECT_EQ(GameplayManager::points, 100 + 200 + 300 + 400);
    ball.OnBoost.Invoke();
    ball.OnBlockColorChange.Invoke();
    EXPECT_EQ(GameplayManager::points, 1100);
    ball.OnHitHard.Invoke();
    EXPECT_EQ(GameplayManager::points, 3100);
    g.shaft.Step();
    EXPECT_EQ(Text(g.canvas().pointsText), "00003100");

    // The controller's own sounds, on its source (the scene's other sounds play on theirs).
    std::vector<std::string> clips;
    for (const auto& play : audio.plays()) {
        if (play.sourceName == "GameplayManager") clips.push_back(play.clipName);
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"Bounce 1", "Bounce 2", "Bounce 3", "Bounce 4",
                                               "Bounce 1", "Hit Hard"}));
    for (const auto& play : audio.plays()) EXPECT_EQ(play.mixerParameter, "SoundVolume");
    EXPECT_EQ(Count(g.shaft.events, "Win"), 0);
    EXPECT_EQ(g.Panel<GameplayTutorialPanel>(), nullptr);  // not on a later level
}

// The numbers assume 60 frames a second. Stopping takes half a second, so 15 frames reach a scale
// of 0.5. Coming back takes two seconds after the swipe hint and 2.5 s after the gameplay hint, so
// the halfway points are 60 and 75 frames. Each second half gets one extra frame so that the ramp
// is surely over before the exact comparison.
TEST(GameEvents, EachTutorialShowsOncePerInstallationWithTimeSlowingToAStop) {
    Game g(With(2));
    g.StartPlaying();
    engine::Time& time = g.shaft.world.time();
    Player& ball = g.shaft.player();

    ball.OnBounce.Invoke();
    EXPECT_NE(g.Panel<SwipeTutorialPanel>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("SwipeTutorialShown"), 1);
    g.shaft.Step(15);  // a quarter of a second of real time
    // While stopping, one frame changes the scale by about 0.033, so the tolerance forgives being
    // one frame early or late.
    EXPECT_NEAR(time.timeScale(), 0.5f, 0.05f);
    g.shaft.Step(16);
    EXPECT_EQ(time.timeScale(), 0.0f);
    ball.OnBounce.Invoke();  // a second bounce: no second hint
    g.shaft.Step();
    // The hint hides itself after three seconds of real time; time comes back over two.
    g.shaft.StepUntil([&] { return g.Panel<SwipeTutorialPanel>() == nullptr; }, 300);
    g.shaft.Step(60);
    EXPECT_NEAR(time.timeScale(), 0.5f, 0.05f);
    g.shaft.Step(61);
    EXPECT_EQ(time.timeScale(), 1.0f);

    ball.OnBlockColorChange.Invoke();
    EXPECT_NE(g.Panel<GameplayTutorialPanel>(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("GameplayTutorialShown"), 1);
    g.shaft.StepUntil([&] { return g.Panel<GameplayTutorialPanel>() == nullptr; }, 300);
    g.shaft.Step(75);  // half of the 2.5 s back
    EXPECT_NEAR(time.timeScale(), 0.5f, 0.05f);
    g.shaft.Step(76);
    EXPECT_EQ(time.timeScale(), 1.0f);

    // A new process on the same installation shows neither.
    harness::FreshProcess::Restart();
    g.shaft.world.LoadScene(0);
    g.shaft.Step();
    // The new process shows the logo again, so play has to be started once more before the events
    // are raised.
    g.StartPlaying();
    g.shaft.player().OnBounce.Invoke();
    g.shaft.player().OnBlockColorChange.Invoke();
    EXPECT_EQ(g.Panel<SwipeTutorialPanel>(), nullptr);
    EXPECT_EQ(g.Panel<GameplayTutorialPanel>(), nullptr);
}

TEST(GameEvents, ATutorialRampDoesNotResumePlayUnderAnAd) {
    Game g(With(2));
    g.StartPlaying();
    engine::World& world = g.shaft.world;
    g.shaft.player().OnBounce.Invoke();  // the swipe hint: time slows to a stop
    // The time lies between two limits: the stop is complete after half a second, but the hint,
    // which stays for three seconds, is still open when the ad comes up.
    g.shaft.Step(150);                   // 2.5 s of real time under the hint
    ASSERT_NE(g.Panel<SwipeTutorialPanel>(), nullptr);
    TesselEntity::TesselUnit::Ads()->ShowInterstitial();
    ASSERT_TRUE(g.adScreen() && g.adScreen()->Current());

    // The hint hides under the ad and its ramp would bring time back: the ad holds it.
    const double gameTime = world.time().time();
    const engine::Vector3 ball = g.shaft.player().transform().position();
    // Four seconds cover the last half second of the hint and the whole two-second ramp. Without
    // the ad holding it, the scale would be back at 1 by the end of these frames.
    g.shaft.Step(240);
    EXPECT_EQ(g.Panel<SwipeTutorialPanel>(), nullptr);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_EQ(world.time().time(), gameTime);
    EXPECT_EQ(g.shaft.player().transform().position(), ball);
    // A drag meant for the ad's screen does not reach the rows.
    const float row = g.shaft.RowOffset(0);
    g.shaft.FingerDown({360, 400});
    // Ten moves of 40 make a clear drag, so an unchanged row means that the input was blocked and
    // not that the gesture was too small.
    for (int i = 0; i < 10; ++i) g.shaft.FingerMoveBy(40);
    g.shaft.FingerUp();
    EXPECT_EQ(g.shaft.swipe().horizontalSpeed, 0.0f);
    EXPECT_EQ(g.shaft.RowOffset(0), row);

    // Closed: the ramp goes on from where it stood.
    ASSERT_TRUE(g.CloseAdWhenAllowed());
    g.shaft.Step(2);
    // The ramp gains about 0.008 a frame, so a value below 0.1 shows that it did not run on under
    // the ad. The next 120 frames are enough to finish it.
    EXPECT_LT(world.time().timeScale(), 0.1f);
    g.shaft.Step(120);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// ---- death, continue, retry ------------------------------------------------------------------

TEST(GameEvents, EveryThirdDeathInTheProcessShowsAnInterstitialAcrossARetry) {
    Game g(With(2));
    g.StartPlaying();
    g.shaft.player().OnDeath.Invoke();
    g.shaft.player().OnDeath.Invoke();
    EXPECT_EQ(Interstitials(g), 0);
    RetryPanel* retry = WaitForPanel<RetryPanel>(g);
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(g.shaft.TapIn(retry->gameObject(), "RetryButton"));  // a reload
    g.shaft.Step(2);
    EXPECT_EQ(g.Panel<RetryPanel>(), nullptr);
    EXPECT_EQ(GameplayManager::deathCount, 2);
    g.StartPlaying();
    g.shaft.player().OnDeath.Invoke();
    EXPECT_EQ(Interstitials(g), 1);
    // The count taken above does not tell the kinds of ad apart, so the kind is checked here.
    EXPECT_EQ(g.adScreen()->Current()->kind, sdk::FullScreenAdKind::Interstitial);
}

TEST(GameEvents, TheEleventhDeathOffersOnlyTheRetryAndARetryStartsCountingAgain) {
    Game g(With(2));
    g.StartPlaying();
    auto offers = [&] {
        std::vector<bool> out;
        for (RetryPanel* p :
             g.canvas().panelHolder->gameObject().GetComponentsInChildren<RetryPanel>())
            out.push_back(p->repeatImage->fillAmount() > 0);
        return out;
    };
    for (int i = 0; i < 11; ++i) {
        g.shaft.player().OnDeath.Invoke();
        g.CloseAdWhenAllowed();  // the interstitials of deaths 3, 6 and 9
    }
    g.shaft.Step(2);
    std::vector<bool> expected(10, true);
    expected.push_back(false);
    EXPECT_EQ(offers(), expected);
    EXPECT_EQ(g.manager().retryCount, 11);

    RetryPanel* last =
        g.canvas().panelHolder->gameObject().GetComponentsInChildren<RetryPanel>().back();
    g.shaft.Step(20);
    ASSERT_TRUE(g.shaft.TapIn(last->gameObject(), "RetryButton"));
    g.shaft.Step(2);
    EXPECT_EQ(g.manager().retryCount, 0);
    g.StartPlaying();
    g.shaft.player().OnDeath.Invoke();
    g.shaft.Step(2);
    EXPECT_EQ(offers(), std::vector<bool>{true});
}

// Both tutorials are stored as shown, since their slowing of time would upset the waits below.
TEST(GameEvents, TwoContinuesEachBringTheBallBackOnce) {
    Game g(With(1, {{"currentLevel", 0}, {"SwipeTutorialShown", 1}, {"GameplayTutorialShown", 1}}));
    g.StartPlaying();
    Shaft& shaft = g.shaft;
    // A ball that is still invulnerable might not die on the deadly row, so the test lets that
    // state run out first.
    ASSERT_TRUE(shaft.StepUntil([&] { return !shaft.player().isInvulnerable; }, 600));
    for (int continues = 1; continues <= 2; ++continues) {
        // The row the ball rests on opens under it; the next one is deadly.
        const int row = std::max(0, shaft.player().CurrentRow());
        // With three rows there is room for exactly two rounds. Standing on row 0, the ball falls
        // to a deadly row 1. After the continue it rests on row 1, which opens in turn over a
        // deadly row 2. A third round would need a row 3.
        for (int slot = 0; slot < 10; ++slot) {
            harness::MakeHole(shaft.Slot(row, slot));
            harness::MakeDeadly(shaft.Slot(row + 1, slot), BlockColor::Red);
        }
        // Clearing here makes the counts below belong to this round, so a reward handled twice or
        // a second death would show up.
        shaft.events.clear();
        ASSERT_TRUE(shaft.StepUntilEvent("Death", 600)) << continues;
        RetryPanel* retry = WaitForPanel<RetryPanel>(g);
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(shaft.TapIn(retry->gameObject(), "RepeatButton"));
        ASSERT_TRUE(g.StepUntilAd());
        EXPECT_EQ(g.adScreen()->Current()->kind, sdk::FullScreenAdKind::RewardedVideo);
        ASSERT_TRUE(g.CloseAdWhenAllowed());
        ASSERT_TRUE(shaft.StepUntil([&] { return !shaft.player().isDead; }, 60)) << continues;
        shaft.Step(60);
        EXPECT_EQ(g.Panel<RetryPanel>(), nullptr);
        EXPECT_FALSE(shaft.swipe().IsStopped());
        EXPECT_EQ(Count(shaft.events, "Death"), 1) << continues;
        EXPECT_GE(Count(shaft.events, "Bounce"), 1) << continues;  // on the row made safe
        EXPECT_TRUE(shaft.Slot(row + 1, 0).IsSafe());
    }
    // One subscription to the rewards, however many continues.
    EXPECT_EQ(TesselEntity::TesselUnit::Ads()->OnRewardObtain.Count(), 1u);
}

TEST(GameEvents, ARewardForAnythingElseIsIgnored) {
    Game g(With(1));
    g.StartPlaying();
    g.shaft.player().OnDeath.Invoke();
    g.manager().OnRetryPanelRepeatPressed();  // subscribes
    // The reward is raised directly, with no video. Since the handler is subscribed by now, the
    // panel staying open shows that it looked at the name and turned it down.
    TesselEntity::TesselUnit::Ads()->OnRewardObtain.Invoke("Coins");
    EXPECT_NE(g.Panel<RetryPanel>(), nullptr);
    EXPECT_TRUE(g.shaft.swipe().IsStopped());
}

// ---- the win and the next level --------------------------------------------------------------

TEST(LevelFlow, TheWinLeadsToTheNextLevelOnceAndAfterTheLastToTheFirst) {
    Game g(With(3, {{"currentLevel", 2}, {"maximumLevel", 2}}));
    g.StartPlaying();
    Shaft& shaft = g.shaft;
    // The ball over the goal: it wins and keeps bouncing there.
    for (int row = 0; row < 3; ++row) {
        // With every row turned into holes, nothing stands between the ball and the goal.
        for (int slot = 0; slot < 10; ++slot) harness::MakeHole(shaft.Slot(row, slot));
    }
    GameplayManager::points = 700;
    ASSERT_TRUE(shaft.StepUntilEvent("Win", 900));
    EXPECT_TRUE(shaft.swipe().IsStopped());
    shaft.Step(240);  // more goal contacts
    EXPECT_EQ(Count(shaft.events, "Win"), 1);
    EXPECT_EQ(shaft.world.FindObjectsOfType<WinPanel>().size(), 1u);
    // Winning by itself does not change the level. That happens after the button on the panel is
    // pressed.
    EXPECT_EQ(GameplayManager::currentLevel, 2);

    WinPanel* win = WaitForPanel<WinPanel>(g);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(shaft.TapIn(win->gameObject(), "NextButton"));
    // Fade out, half a second, the interstitial, then the next level.
    ASSERT_TRUE(g.StepUntilAd(60));
    EXPECT_EQ(GameplayManager::currentLevel, 0);  // the level moved on as the ad came up
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("maximumLevel", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("points", -1), 700);
    EXPECT_EQ(g.manager().retryCount, 0);
    // An exact comparison is possible because the ad holds time still, so the ball has not moved
    // since it was put back.
    EXPECT_EQ(shaft.player().transform().position(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(shaft.player().isWin);
    EXPECT_FALSE(shaft.swipe().IsStopped());
    EXPECT_EQ(Text(g.canvas().levelText), "Level: 1");
    const auto camera = shaft.camera().transform().position();
    EXPECT_EQ(camera.x, 0);
    EXPECT_EQ(camera.y, 0);
    ASSERT_TRUE(g.CloseAdWhenAllowed());
    shaft.Step(60);
    // Checked after the ad is closed and another second has passed, when the fade back in has had
    // time to finish.
    EXPECT_EQ(g.canvas().fadingBackground->color, CanvasManager::transparentColor);
}

TEST(LevelFlow, AchievementsFollowTheLevelJustCompleted) {
    Game g(With(1));
    const struct {
        int level;
        std::vector<std::string> ids;
    } cases[] = {
        {8, {}},
        {9, {GooglePlayIdentifiers::achievement_starter}},
        {25,
         {GooglePlayIdentifiers::achievement_starter, GooglePlayIdentifiers::achievement_trainee}},
        {99,
         {GooglePlayIdentifiers::achievement_starter, GooglePlayIdentifiers::achievement_trainee,
          GooglePlayIdentifiers::achievement_rookie, GooglePlayIdentifiers::achievement_novice,
          GooglePlayIdentifiers::achievement_amateur, GooglePlayIdentifiers::achievement_proficient,
          GooglePlayIdentifiers::achievement_expert,
          GooglePlayIdentifiers::achievement_quickfingers,
          GooglePlayIdentifiers::achievement_master, GooglePlayIdentifiers::achievement_legend}},
    };
    for (const auto& c : cases) {
        const std::size_t before = ReportedAchievements().size();
        GameplayManager::currentLevel = c.level;
        g.manager().CheckAchievements();
        std::vector<std::string> ids = ReportedAchievements();
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(ids, c.ids) << c.level;
    }
    // Eleven identifiers of the game's registration, 16 characters each, all different.
    std::set<std::string> ids(cases[3].ids.begin(), cases[3].ids.end());
    ids.insert(GooglePlayIdentifiers::leaderboard_global_leaderboard);
    EXPECT_EQ(ids.size(), 11u);
    for (const std::string& id : ids) EXPECT_EQ(id.size(), 16u) << id;
}

TEST(LevelFlow, TheScoreGoesToTheLeaderboardOnlyWhileSignedIn) {
    Game g(With(12, {{"currentLevel", 9}, {"maximumLevel", 9}}));
    g.StartPlaying();
    GameplayManager::points = 4200;
    g.manager().GoToNextLevel();  // signed out
    std::vector<gs::ServiceReport> history = gs::GamesPlatform::Instance().History();
    EXPECT_EQ(history.size(), 1u);  // the achievement is still reported
    EXPECT_EQ(history[0].id, GooglePlayIdentifiers::achievement_starter);
    EXPECT_FALSE(history[0].accepted);

    // The HUD's game-services button signs in; pressed again while signed in, it does nothing.
    ASSERT_TRUE(g.shaft.Tap("GameServicesButton"));
    g.shaft.Step(20);
    ASSERT_TRUE(gs::Social::IsLocalUserAuthenticated());
    {
        engine::Log::Capture log;
        ASSERT_TRUE(g.shaft.Tap("GameServicesButton"));
        g.shaft.Step(20);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Signing in"));
    }
    g.manager().GoToNextLevel();
    history = gs::GamesPlatform::Instance().History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[2].kind, gs::ServiceReport::Kind::Score);
    EXPECT_EQ(history[2].id, GooglePlayIdentifiers::leaderboard_global_leaderboard);
    EXPECT_EQ(history[2].value, 4200);
    EXPECT_TRUE(history[2].accepted);
    EXPECT_EQ(gs::GamesPlatform::Instance().Record().achievements.count(
                  GooglePlayIdentifiers::achievement_starter),
              1u);
}
