#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/errors.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_helpers.h"
#include "sdk/admob/banner_view.h"
#include "sdk/admob/interstitial_ad.h"
#include "sdk/admob/reward_based_video_ad.h"
#include "support/ads_test_support.h"

using namespace sdk;
using ads_test::AdsWorld;
using ads_test::FreshSdks;

namespace {

struct Pulse : engine::ComponentOf<Pulse> {
    int physicsSteps = 0;
    int updates = 0;
    void FixedUpdate() override { ++physicsSteps; }
    void Update() override { ++updates; }
};

// ---- the host: main-thread delivery ---------------------------------------------------------

TEST(AdHostTest, NotificationsWaitForTheInputPhaseOfTheFrameTheyAreDueIn) {
    AdsWorld scene(0.25);
    AdHost& host = AdHost::Of(scene.world);
    std::vector<std::string> heard;
    host.Post([&] { heard.push_back("late"); }, 0.5);
    host.Post([&] { heard.push_back("first"); });
    host.Post([&] {
        heard.push_back("second");
        host.Post([&] { heard.push_back("posted while delivering"); });
    });
    AdHost::Ticket dropped = host.Post([&] { heard.push_back("cancelled"); });
    EXPECT_TRUE(host.Cancel(dropped));
    EXPECT_FALSE(host.Cancel(dropped));
    EXPECT_TRUE(heard.empty());  // never inside the call

    scene.world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    scene.world.Step();  // 0.5 s: the one posted during the last pass was due earlier
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first", "second", "posted while delivering", "late"}));
    EXPECT_EQ(host.PendingCount(), 0u);
}

TEST(AdHostTest, APostFromAnotherThreadRunsOnTheMainThread) {
    AdsWorld scene;
    AdHost& host = AdHost::Of(scene.world);
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    bool ranBeforeFrame = false;
    std::thread network([&] {
        AdHost::Ticket ticket = host.Post([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ticket, 0u);
    });
    network.join();
    ranBeforeFrame = ranOn != std::thread::id();
    scene.world.Step();
    EXPECT_FALSE(ranBeforeFrame);
    EXPECT_EQ(ranOn, main);
}

TEST(AdHostTest, ARefReadsAsNoneOnceTheWorldHasShutDown) {
    AdHostRef ref;
    {
        engine::World world;
        ref = AdHostRef(AdHost::Of(world));
        EXPECT_NE(ref.Get(), nullptr);
    }
    EXPECT_EQ(ref.Get(), nullptr);
}

// ---- full-screen ads: the pause, the countdown, the close button -----------------------------

class FullScreenAdTest : public ::testing::Test {
  protected:
    // Before the world: an ad still on the screen reports its close when the world shuts down.
    std::vector<AdPresentationEvent> reports;
    AdsWorld scene{0.25};
    engine::World& world = scene.world;
    AdHost& host = AdHost::Of(world);
    Pulse& pulse = world.CreateObject("Game").AddComponent<Pulse>();

    bool Show(float duration, float closableAfter, AdViewer viewer) {
        FullScreenAd ad{"Test",   "unit",        FullScreenAdKind::RewardedVideo,
                        duration, closableAfter, viewer};
        return host.ShowFullScreen(ad, [this](AdPresentationEvent e) { reports.push_back(e); });
    }
};

TEST_F(FullScreenAdTest, TheGameStandsStillWhileTheAdCountsDownOnTheRealClock) {
    world.time().SetTimeScale(0.5f);
    world.Step(4);
    const int stepsBefore = pulse.physicsSteps;
    const double gameTime = world.time().time();
    const double realTime = scene.Now();

    ASSERT_TRUE(Show(2, 2, AdViewer::Watch));
    AdScreenPresenter* screen = scene.Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(host.IsShowingFullScreenAd());
    EXPECT_EQ(screen->SecondsLeft(), 2);
    EXPECT_FALSE(Show(1, 1, AdViewer::Watch));  // one at a time

    world.Step(5);  // 1.25 s of the ad
    EXPECT_EQ(screen->SecondsLeft(), 1);
    EXPECT_FALSE(screen->IsCloseButtonShown());
    EXPECT_EQ(pulse.physicsSteps, stepsBefore);
    EXPECT_EQ(world.time().time(), gameTime);
    EXPECT_TRUE(world.IsSuspended());
    EXPECT_EQ(world.time().timeScale(), 0.5f);  // the game's scale, kept for the resume
    EXPECT_DOUBLE_EQ(scene.Now(), realTime + 1.25);

    world.Step(3);  // 2 s: played to its end, the viewer closes it
    EXPECT_EQ(reports, (std::vector<AdPresentationEvent>{AdPresentationEvent::Finished,
                                                         AdPresentationEvent::Closed}));
    EXPECT_FALSE(host.IsShowingFullScreenAd());
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    world.Step(4);
    EXPECT_GT(pulse.physicsSteps, stepsBefore);
    EXPECT_GT(world.time().time(), gameTime);
}

TEST_F(FullScreenAdTest, TheCloseButtonAppearsAfterItsDelayAndClosingEarlyFinishesNothing) {
    ASSERT_TRUE(Show(3, 1, AdViewer::None));
    AdScreenPresenter* screen = scene.Screen();
    EXPECT_FALSE(screen->PressClose());
    world.Step(4);  // 1 s
    EXPECT_TRUE(screen->IsCloseButtonShown());
    EXPECT_EQ(screen->SecondsLeft(), 2);
    EXPECT_TRUE(screen->PressClose());
    EXPECT_EQ(reports, (std::vector<AdPresentationEvent>{AdPresentationEvent::Closed}));
    EXPECT_EQ(screen->Current(), nullptr);
    EXPECT_FALSE(screen->PressClose());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(FullScreenAdTest, AnAdWithNobodyToCloseItStaysOnTheScreenAfterItsEnd) {
    ASSERT_TRUE(Show(1, 5, AdViewer::None));
    AdScreenPresenter* screen = scene.Screen();
    world.Step(40);
    EXPECT_TRUE(screen->HasFinished());
    EXPECT_EQ(screen->SecondsLeft(), 0);
    EXPECT_TRUE(screen->IsCloseButtonShown());  // the end shows it, whatever its delay
    EXPECT_EQ(reports, (std::vector<AdPresentationEvent>{AdPresentationEvent::Finished}));
    EXPECT_TRUE(world.IsSuspended());
    EXPECT_TRUE(screen->PressClose());
    EXPECT_EQ(reports.back(), AdPresentationEvent::Closed);
}

TEST_F(FullScreenAdTest, AViewerWhoClosesAtOnceClosesWhenTheButtonAppears) {
    ASSERT_TRUE(Show(3, 0.5f, AdViewer::Close));
    world.Step(1);
    EXPECT_TRUE(reports.empty());
    world.Step(1);
    EXPECT_EQ(reports, (std::vector<AdPresentationEvent>{AdPresentationEvent::Closed}));
}

TEST_F(FullScreenAdTest, AGameScaleSetDuringTheAdWaitsForTheAdToClose) {
    ASSERT_TRUE(Show(1, 1, AdViewer::Watch));
    world.Step(1);
    const int steps = pulse.physicsSteps, updates = pulse.updates;
    const double gameTime = world.time().time();
    // The game's own code writes the scale meanwhile (a real-time ramp, a panel): it is kept as
    // the game's, and passes no game time while the world is suspended.
    world.time().SetTimeScale(0.25f);
    world.Step(1);
    EXPECT_EQ(world.time().timeScale(), 0.25f);
    world.time().SetTimeScale(1);
    world.Step(2);
    EXPECT_EQ(pulse.physicsSteps, steps);
    EXPECT_EQ(pulse.updates, updates);  // the game under the ad gets no frame calls
    EXPECT_EQ(world.time().time(), gameTime);
    world.Step(1);  // the ad has closed: the last scale the game set applies
    ASSERT_FALSE(host.IsShowingFullScreenAd());
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    world.Step(1);
    EXPECT_GT(pulse.physicsSteps, steps);
}

TEST_F(FullScreenAdTest, TheAdSuspendsItsWorldOnly) {
    EXPECT_FALSE(world.IsSuspended());
    ASSERT_TRUE(Show(1, 1, AdViewer::Watch));
    EXPECT_TRUE(world.IsSuspended());
    {
        // An ad in one world suspends no other.
        engine::World elsewhere;
        AdHost::Of(elsewhere);
        EXPECT_FALSE(elsewhere.IsSuspended());
    }
    EXPECT_TRUE(world.IsSuspended());
    world.Step(5);
    EXPECT_FALSE(world.IsSuspended());
}

TEST_F(FullScreenAdTest, TheAdIsDrawnOnTheUiAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(Show(3, 1, AdViewer::None));
    const auto texts = [&] { return engine::BuildDrawList(world).texts(); };
    auto has = [](const std::vector<std::string>& all, const std::string& one) {
        return std::find(all.begin(), all.end(), one) != all.end();
    };
    EXPECT_TRUE(has(texts(), "Rewarded video"));
    EXPECT_TRUE(has(texts(), "Test \xC2\xB7 Test ad"));
    EXPECT_TRUE(has(texts(), "Reward in 3 s"));
    EXPECT_THROW(engine::ui::Press(world, "AdsSdkScreen/FullScreenAd/Close"),
                 engine::InvalidOperationException);  // not offered yet

    world.Step(4);  // 1 s
    EXPECT_TRUE(has(texts(), "Reward in 2 s"));
    EXPECT_TRUE(has(texts(), "Close"));
    engine::ui::Press(world, "AdsSdkScreen/FullScreenAd/Close");
    EXPECT_EQ(reports, (std::vector<AdPresentationEvent>{AdPresentationEvent::Closed}));
    EXPECT_FALSE(engine::ui::FindActive(world, "AdsSdkScreen")
                     .GetComponent<AdScreenPresenter>()
                     ->IsPresenting());
    EXPECT_FALSE(has(texts(), "Rewarded video"));
}

TEST_F(FullScreenAdTest, ASkippableVideoOffersItsSkipButtonAfterItsDelay) {
    FullScreenAd ad{"Zephra", "video", FullScreenAdKind::Video, 6, 2, AdViewer::None};
    ASSERT_TRUE(host.ShowFullScreen(ad, [this](AdPresentationEvent e) { reports.push_back(e); }));
    world.Step(1);
    EXPECT_EQ(engine::ui::FindActive(world, "AdsSdkScreen/FullScreenAd/Countdown")
                  .GetComponent<engine::Text>()
                  ->text,
              "Skip in 2 s");
    world.Step(7);  // 2 s
    EXPECT_EQ(engine::ui::FindActive(world, "AdsSdkScreen/FullScreenAd/Close/Label")
                  .GetComponent<engine::Text>()
                  ->text,
              "Skip");
    EXPECT_EQ(engine::ui::FindActive(world, "AdsSdkScreen/FullScreenAd/Countdown")
                  .GetComponent<engine::Text>()
                  ->text,
              "Ends in 4 s");
}

// ---- the stand-ins' settings ----------------------------------------------------------------

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
};

class AdsSdkSettingsTest : public ::testing::Test {
  protected:
    AdsSdkSettingsTest() {
        dir_ = std::filesystem::temp_directory_path() /
               ("rowfall-ads-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::Device::SetDataDirectory(dir_.string());
    }
    ~AdsSdkSettingsTest() override {
        engine::Device::SetDataDirectory("");
        std::filesystem::remove_all(dir_);
    }
    void WriteFile(const std::string& text) {
        std::ofstream(dir_ / AdsSdkSettings::kFileName) << text;
    }
    std::string FileText() {
        std::ifstream in(dir_ / AdsSdkSettings::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    engine::Log::Capture log;

  private:
    std::filesystem::path dir_;
};

TEST_F(AdsSdkSettingsTest, NoFileGivesTheDefaults) {
    AdsSdkSettings s = AdsSdkSettings::Read();
    EXPECT_EQ(s.admob.loadLatency, 1.0f);
    EXPECT_EQ(s.admob.fill, 1.0f);
    EXPECT_EQ(s.zephra.viewer, "watch");
    EXPECT_EQ(s.zephra.rewardedPlacements, (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AdsSdkSettingsTest, TheFileSetsWhatItNamesAndTheEnvironmentWins) {
    WriteFile(R"({"seed":5,"admob":{"loadLatency":0.25,"failureShare":1,"viewer":"CLOSE"},
                  "zephra":{"viewer":"skip","skippablePlacements":["intro"]},"unknown":3})");
    ScopedEnv latency("ROWFALL_ADMOB_LOAD_LATENCY", "3.5");
    ScopedEnv placements("ROWFALL_ZEPHRA_REWARDED_PLACEMENTS", "bonus, retry");
    ScopedEnv seed("ROWFALL_ADS_SDK_SEED", "9");
    AdsSdkSettings s = AdsSdkSettings::Read();
    EXPECT_EQ(s.seed, 9);
    EXPECT_EQ(s.admob.loadLatency, 3.5f);
    EXPECT_EQ(s.admob.failureShare, 1.0f);
    EXPECT_EQ(s.admob.viewer, "close");
    EXPECT_EQ(s.admob.fill, 1.0f);  // not named: default
    EXPECT_EQ(s.zephra.viewer, "skip");
    EXPECT_EQ(s.zephra.skippablePlacements, (std::vector<std::string>{"intro"}));
    EXPECT_EQ(s.zephra.rewardedPlacements, (std::vector<std::string>{"bonus", "retry"}));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(AdsSdkSettings::ParseViewer(s.admob.viewer), AdViewer::Close);
    EXPECT_EQ(AdsSdkSettings::ParseViewer(s.zephra.viewer), AdViewer::Close);
    EXPECT_EQ(AdsSdkSettings::ParseViewer("none"), AdViewer::None);
}

TEST_F(AdsSdkSettingsTest, ADamagedFileIsReportedAndLeftAsItIs) {
    const std::string damaged = R"({"admob":{"loadLatency":"slow"}})";
    WriteFile(damaged);
    AdsSdkSettings s = AdsSdkSettings::Read();
    EXPECT_EQ(s.admob.loadLatency, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "admob.loadLatency"));
    EXPECT_EQ(FileText(), damaged);

    log.Clear();
    WriteFile("{\"admob\": ");
    s = AdsSdkSettings::Read();
    EXPECT_EQ(s.admob.loadLatency, 1.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(AdsSdkSettingsTest, ValuesOutOfTheirRangeFallBackWithAWarning) {
    WriteFile(
        R"({"admob":{"fill":1.5,"loadLatency":-1,"viewer":"blink"},"zephra":{"failureShare":-0.1}})");
    ScopedEnv bad("ROWFALL_ZEPHRA_READY_LATENCY", "soon");
    AdsSdkSettings s = AdsSdkSettings::Read();
    EXPECT_EQ(s.admob.fill, 1.0f);
    EXPECT_EQ(s.admob.loadLatency, 1.0f);
    EXPECT_EQ(s.admob.viewer, "watch");
    EXPECT_EQ(s.zephra.failureShare, 0.0f);
    EXPECT_EQ(s.zephra.readyLatency, 2.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ROWFALL_ZEPHRA_READY_LATENCY"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "admob.fill must be between 0 and 1"));
}

// Each ad network reads the settings as it starts: a problem is told once, not once per reader,
// and told again only when what was read has changed.
TEST_F(AdsSdkSettingsTest, EachProblemIsToldOnceWhateverReadsTheSettings) {
    WriteFile(R"({"admob":{"fill":1.5}})");
    AdsSdkSettings::Read();
    AdsSdkSettings::Read();
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    {
        ScopedEnv bad("ROWFALL_ZEPHRA_READY_LATENCY", "soon");
        AdsSdkSettings::Read();
        AdsSdkSettings::Read();
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 3u);  // the file's again, the variable's
    WriteFile(R"({"admob":{"fill":2.5}})");
    const AdsSdkSettings s = AdsSdkSettings::Read();
    EXPECT_EQ(s.admob.fill, 1.0f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 4u);
}

// Every time is bounded, so that no load, ad or wait can hold the game for good: each one
// beyond two minutes, from the file or the environment, is a warning naming its field and falls
// back to its default; two minutes itself is kept.
TEST_F(AdsSdkSettingsTest, TimesBeyondTwoMinutesFallBackWithAWarningNamingTheField) {
    const AdsSdkSettings::Environment noEnvironment = [](const std::string&) {
        return std::optional<std::string>();
    };
    const struct {
        const char* field;  // in the file
        const char* variable;
    } cases[] = {
        {"admob.loadLatency", "ROWFALL_ADMOB_LOAD_LATENCY"},
        {"admob.interstitialDuration", "ROWFALL_ADMOB_INTERSTITIAL_DURATION"},
        {"admob.interstitialClosableAfter", "ROWFALL_ADMOB_INTERSTITIAL_CLOSABLE_AFTER"},
        {"admob.rewardedDuration", "ROWFALL_ADMOB_REWARDED_DURATION"},
        {"admob.rewardedClosableAfter", "ROWFALL_ADMOB_REWARDED_CLOSABLE_AFTER"},
        {"zephra.readyLatency", "ROWFALL_ZEPHRA_READY_LATENCY"},
        {"zephra.videoDuration", "ROWFALL_ZEPHRA_VIDEO_DURATION"},
        {"zephra.skippableAfter", "ROWFALL_ZEPHRA_SKIPPABLE_AFTER"},
    };
    const std::string defaults = engine::Json::ToJson(AdsSdkSettings{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string network(c.field, std::strchr(c.field, '.'));
        const std::string key(std::strchr(c.field, '.') + 1);
        for (const char* value : {"1e38", "120.5"}) {
            log.Clear();
            const std::string file = "{\"" + network + "\":{\"" + key + "\":" + value + "}}";
            AdsSdkSettings s =
                AdsSdkSettings::FromSources(file, "/data/ads_sdk.json", noEnvironment);
            EXPECT_EQ(engine::Json::ToJson(s), defaults) << value;
            ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << value;
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Warning,
                             std::string(c.field) + " must be a number of seconds from 0 to 120"))
                << log.Texts()[0];

            log.Clear();
            s = AdsSdkSettings::FromSources(
                std::nullopt, "/data/ads_sdk.json",
                [&](const std::string& name) -> std::optional<std::string> {
                    if (name == c.variable) return std::string(value);
                    return std::nullopt;
                });
            EXPECT_EQ(engine::Json::ToJson(s), defaults) << value;
            ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << value;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.field)) << log.Texts()[0];
        }
        log.Clear();
        const std::string file = "{\"" + network + "\":{\"" + key + "\":120}}";
        AdsSdkSettings kept =
            AdsSdkSettings::FromSources(file, "/data/ads_sdk.json", noEnvironment);
        EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
        EXPECT_NE(engine::Json::ToJson(kept), defaults);
    }
}

// Inputs that once ended the process, or converted beyond a float's range: each is a warning
// naming its source and field, and the defaults stay.
TEST_F(AdsSdkSettingsTest, EveryUnfitInputIsAWarningNamingItsSourceAndField) {
    struct Case {
        std::optional<std::string> file;
        std::map<std::string, std::string> environment;
        std::string warning;  // a fragment of the one warning
    };
    const Case cases[] = {
        {R"({"seed":1e400})", {}, "at seed"},
        {R"({"admob":{"fill":-1e999}})", {}, "at admob.fill"},
        {R"({"zephra":{"rewardedPlacements":["a",1e309]}})", {}, "zephra.rewardedPlacements[1]"},
        {R"({"seed":4294967296})", {}, "at seed"},
        {"{\"admob\":" + std::string(3000, '['), {}, "nested too deeply"},
        {std::nullopt, {{"ROWFALL_ADMOB_LOAD_LATENCY", "1e39"}}, "ROWFALL_ADMOB_LOAD_LATENCY"},
        {std::nullopt, {{"ROWFALL_ADMOB_FILL", "-1e999"}}, "ROWFALL_ADMOB_FILL"},
        {std::nullopt, {{"ROWFALL_ADMOB_REWARD_AMOUNT", "1e400"}}, "ROWFALL_ADMOB_REWARD_AMOUNT"},
        {std::nullopt, {{"ROWFALL_ADS_SDK_SEED", "99999999999"}}, "ROWFALL_ADS_SDK_SEED"},
        {std::nullopt, {{"ROWFALL_ZEPHRA_VIDEO_DURATION", "nan"}}, "ROWFALL_ZEPHRA_VIDEO_DURATION"},
    };
    const AdsSdkSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.value_or("") +
                     (c.environment.empty() ? "" : c.environment.begin()->first));
        log.Clear();
        AdsSdkSettings s = AdsSdkSettings::FromSources(
            c.file, "/data/ads_sdk.json",
            [&](const std::string& name) -> std::optional<std::string> {
                auto found = c.environment.find(name);
                return found == c.environment.end() ? std::nullopt
                                                    : std::optional<std::string>(found->second);
            });
        EXPECT_EQ(engine::Json::ToJson(s), engine::Json::ToJson(defaults));
        ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.Texts()[0];
        if (c.file) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'/data/ads_sdk.json'"));
        }
    }
}

// ---- the AdMob stand-in's objects -----------------------------------------------------------

class AdmobSdkTest : public ::testing::Test {
  protected:
    FreshSdks sdks;
    AdsWorld scene{0.25};
    engine::World& world = scene.world;
    static constexpr const char* kAppId = "ca-app-pub-3940256099942544~3347511713";
};

TEST_F(AdmobSdkTest, LoadingBeforeInitializeIsAnError) {
    admob::InterstitialAd ad("unit");
    EXPECT_THROW(ad.LoadAd(admob::AdRequest::Builder().Build()), engine::InvalidOperationException);
    EXPECT_THROW(
        admob::RewardBasedVideoAd::Instance().LoadAd(admob::AdRequest::Builder().Build(), "u"),
        engine::InvalidOperationException);
}

TEST_F(AdmobSdkTest, AWrongApplicationIdentifierIsReportedAndEveryLoadFails) {
    engine::Log::Capture log;
    admob::MobileAds::Initialize(world, "not-an-id");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not-an-id"));
    admob::InterstitialAd ad("ca-app-pub-3940256099942544/1033173712");
    std::vector<std::string> errors;
    ad.OnAdFailedToLoad.Add([&](admob::AdFailedToLoadEventArgs e) { errors.push_back(e.Message); });
    ad.LoadAd(admob::AdRequest::Builder().Build());
    scene.RunFor(0.5);
    EXPECT_EQ(errors, (std::vector<std::string>{"Internal error"}));
}

TEST_F(AdmobSdkTest, AnInterstitialLoadsAfterTheLatencyAndShowsOnce) {
    admob::MobileAds::Initialize(world, kAppId);
    admob::InterstitialAd ad("ca-app-pub-3940256099942544/1033173712");
    std::vector<std::string> heard;
    ad.OnAdLoaded.Add([&] { heard.push_back("loaded"); });
    ad.OnAdOpening.Add([&] { heard.push_back("opening"); });
    ad.OnAdClosed.Add([&] { heard.push_back("closed"); });
    ad.LoadAd(admob::AdRequest::Builder().AddKeyword("game").Build());
    EXPECT_FALSE(admob::MobileAds::LoadHistory().back().emptyRequest);
    world.Step();
    EXPECT_FALSE(ad.IsLoaded());
    world.Step();  // 0.5 s
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();  // shown already: nothing
    EXPECT_EQ(admob::MobileAds::Counters().adsShown, 1);
    scene.RunFor(2.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdmobSdkTest, ADestroyedAdSaysNothingMore) {
    admob::MobileAds::Initialize(world, kAppId);
    auto ad = std::make_unique<admob::InterstitialAd>("ca-app-pub-3940256099942544/1033173712");
    int heard = 0;
    ad->OnAdLoaded.Add([&] { ++heard; });
    ad->LoadAd(admob::AdRequest::Builder().Build());
    ad->Destroy();
    EXPECT_TRUE(ad->IsDestroyed());
    ad->LoadAd(admob::AdRequest::Builder().Build());  // ignored
    scene.RunFor(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(ad->IsLoaded());
    ad.reset();
    EXPECT_EQ(admob::MobileAds::Counters().interstitialsDestroyed, 1);
}

TEST_F(AdmobSdkTest, ALoadedBannerIsOnTheScreenUntilHiddenAndATapOpensAndClosesIt) {
    admob::MobileAds::Initialize(world, kAppId);
    admob::BannerView banner("ca-app-pub-3940256099942544/6300978111", admob::AdSize::SmartBanner,
                             admob::AdPosition::Top);
    std::vector<std::string> heard;
    banner.OnAdOpening.Add([&] { heard.push_back("opening"); });
    banner.OnAdLeavingApplication.Add([&] { heard.push_back("leaving"); });
    banner.OnAdClosed.Add([&] { heard.push_back("closed"); });
    banner.LoadAd(admob::AdRequest::Builder().Build());
    scene.RunFor(0.5);
    ASSERT_TRUE(banner.IsOnScreen());
    AdScreenPresenter* screen = scene.Screen();
    ASSERT_EQ(screen->VisibleBanners().size(), 1u);
    EXPECT_EQ(screen->VisibleBanners()[0].position, "Top");
    EXPECT_EQ(screen->VisibleBanners()[0].width, 0);
    engine::GameObject& drawn = engine::ui::FindActive(world, "AdsSdkScreen/Banners/Banner1");
    EXPECT_EQ(drawn.GetComponentInChildren<engine::Text>()->text, "AdMob test banner");

    banner.Hide();
    EXPECT_TRUE(screen->VisibleBanners().empty());
    banner.Show();
    ASSERT_EQ(screen->VisibleBanners().size(), 1u);
    ASSERT_EQ(screen->BannerKeys().size(), 1u);
    EXPECT_TRUE(screen->TapBanner(screen->BannerKeys()[0]));
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"opening", "leaving", "closed"}));

    engine::ui::Press(world, "AdsSdkScreen/Banners/Banner1");  // a tap through the UI
    world.Step();
    EXPECT_EQ(heard.size(), 6u);

    banner.Destroy();
    EXPECT_TRUE(screen->VisibleBanners().empty());
    EXPECT_THROW(engine::ui::FindActive(world, "AdsSdkScreen/Banners/Banner1"),
                 engine::InvalidOperationException);
}

TEST_F(AdmobSdkTest, TheRewardedVideoRewardsOnlyAVideoWatchedToItsEnd) {
    admob::MobileAds::Initialize(world, kAppId);
    auto& video = admob::RewardBasedVideoAd::Instance();
    std::vector<std::string> heard;
    video.OnAdRewarded.Add([&](admob::Reward r) { heard.push_back("rewarded " + r.Type); });
    video.OnAdClosed.Add([&] { heard.push_back("closed"); });
    video.LoadAd(admob::AdRequest::Builder().Build(), "ca-app-pub-3940256099942544/5224354917");
    scene.RunFor(0.5);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    scene.RunFor(3.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded coins", "closed"}));

    // Closed as soon as the viewer may: no reward.
    heard.clear();
    AdsSdkSettings closing = ads_test::QuickSettings();
    closing.admob.viewer = "close";
    FreshSdks::Use(closing);
    admob::MobileAds::Initialize(world, kAppId);
    video.LoadAd(admob::AdRequest::Builder().Build(), "ca-app-pub-3940256099942544/5224354917");
    scene.RunFor(0.5);
    video.Show();
    scene.RunFor(3.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
}

// ---- the second network's stand-in ----------------------------------------------------------

class ZephraSdkTest : public ::testing::Test {
  protected:
    FreshSdks sdks;
    AdsWorld scene{0.25};
    engine::World& world = scene.world;
    std::vector<zephra::ShowResult> results;
    zephra::ShowOptions Options() {
        zephra::ShowOptions o;
        o.resultCallback = [this](zephra::ShowResult r) { results.push_back(r); };
        return o;
    }
};

TEST_F(ZephraSdkTest, PlacementsBecomeReadyAfterTheLatencyAndAgainAfterAShow) {
    EXPECT_FALSE(zephra::Advertisement::IsReady("rewardedVideo"));
    EXPECT_THROW(zephra::Advertisement::Show("rewardedVideo"), engine::InvalidOperationException);
    zephra::Advertisement::Initialize(world, "1486550", false);
    EXPECT_EQ(zephra::Advertisement::GetPlacementState("rewardedVideo"),
              zephra::PlacementState::Waiting);
    EXPECT_EQ(zephra::Advertisement::GetPlacementState("nope"),
              zephra::PlacementState::NotAvailable);
    scene.RunFor(0.5);
    EXPECT_TRUE(zephra::Advertisement::IsReady("rewardedVideo"));
    EXPECT_TRUE(zephra::Advertisement::IsReady("video"));

    zephra::Advertisement::Show("video", Options());
    EXPECT_TRUE(zephra::Advertisement::IsShowing());
    EXPECT_FALSE(zephra::Advertisement::IsReady("rewardedVideo"));  // one video at a time
    scene.RunFor(3.25);
    EXPECT_EQ(results, (std::vector<zephra::ShowResult>{zephra::ShowResult::Finished}));
    EXPECT_FALSE(zephra::Advertisement::IsReady("video"));
    scene.RunFor(0.5);
    EXPECT_TRUE(zephra::Advertisement::IsReady("video"));
}

TEST_F(ZephraSdkTest, ShowsThatCannotPlayReportFailed) {
    zephra::Advertisement::Initialize(world, "1486550", false);
    zephra::Advertisement::Show("rewardedVideo", Options());  // not ready yet
    zephra::Advertisement::Show("unknown", Options());
    EXPECT_TRUE(results.empty());
    world.Step();
    EXPECT_EQ(results, (std::vector<zephra::ShowResult>(2, zephra::ShowResult::Failed)));
}

TEST_F(ZephraSdkTest, WithoutFillAPlacementNeverBecomesReadyExceptInTestMode) {
    AdsSdkSettings empty = ads_test::QuickSettings();
    empty.zephra.fill = 0;
    FreshSdks::Use(empty);
    zephra::Advertisement::Initialize(world, "1486550", false);
    scene.RunFor(5);
    EXPECT_EQ(zephra::Advertisement::GetPlacementState("video"), zephra::PlacementState::NoFill);

    sdk::zephra::Advertisement::ResetForTests();
    zephra::Advertisement::Initialize(world, "1486550", true);
    scene.RunFor(0.5);
    EXPECT_TRUE(zephra::Advertisement::IsReady("video"));
}

TEST_F(ZephraSdkTest, AGameIdentifierThatIsNotANumberIsReported) {
    engine::Log::Capture log;
    zephra::Advertisement::Initialize(world, "", false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a game identifier"));
    scene.RunFor(2);
    EXPECT_FALSE(zephra::Advertisement::IsReady("rewardedVideo"));
}

}  // namespace

// ---- one full-screen ad at a time, across both networks -------------------------------------

class BothNetworksTest : public ::testing::Test {
  protected:
    FreshSdks sdks;
    AdsWorld scene{0.25};
    engine::World& world = scene.world;
    admob::InterstitialAd interstitial{"ca-app-pub-3940256099942544/1033173712"};
    admob::RewardBasedVideoAd& video = admob::RewardBasedVideoAd::Instance();

    void SetUp() override {
        admob::MobileAds::Initialize(world, "ca-app-pub-3940256099942544~3347511713");
        zephra::Advertisement::Initialize(world, "1486550", false);
        interstitial.LoadAd(admob::AdRequest::Builder().Build());
        video.LoadAd(admob::AdRequest::Builder().Build(), "ca-app-pub-3940256099942544/5224354917");
        scene.RunFor(0.5);
        ASSERT_TRUE(interstitial.IsLoaded());
        ASSERT_TRUE(video.IsLoaded());
        ASSERT_TRUE(zephra::Advertisement::IsReady("rewardedVideo"));
    }
};

TEST_F(BothNetworksTest, WhileAnAdmobAdShowsTheSecondNetworkHasNothingReady) {
    interstitial.Show();
    EXPECT_FALSE(zephra::Advertisement::IsReady("rewardedVideo"));
    EXPECT_FALSE(zephra::Advertisement::IsReady("video"));
    EXPECT_FALSE(video.IsLoaded());  // nor AdMob's own other ad
    scene.RunFor(2.25);              // the interstitial has closed
    EXPECT_TRUE(zephra::Advertisement::IsReady("rewardedVideo"));
    EXPECT_TRUE(video.IsLoaded());
}

TEST_F(BothNetworksTest, WhileASecondNetworkAdShowsAdmobHasNothingReady) {
    zephra::Advertisement::Show("rewardedVideo");
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_FALSE(video.IsLoaded());
    video.Show();  // refused: nothing is shown and the video stays for later
    EXPECT_EQ(admob::MobileAds::Counters().adsShown, 0);
    scene.RunFor(3.25);
    EXPECT_TRUE(interstitial.IsLoaded());
    EXPECT_TRUE(video.IsLoaded());
}
