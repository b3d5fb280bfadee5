/*
 * Simulates a video ad network on top of the shared ad host. One process-wide runtime owns the
 * current session, and the session owns the placements, the random generator and the showing flag.
 * Initialize builds the session and posts a load for each placement; a load that fills makes its
 * placement ready, and one that does not posts itself again. Show uses up that readiness, hands
 * the video to the host and, once the presentation ends, posts the result and starts the next
 * load. Posted tasks hold the session weakly, so they do nothing after it has been replaced.
 */
#include "sdk/zephra/advertisement.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "engine/errors.h"
#include "engine/platform/log.h"
#include "engine/runtime/system_random.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ads_sdk_settings.h"

namespace sdk::zephra {
namespace {

struct Placement {
    bool rewarded = false;
    bool ready = false;
    bool noFill = false;  // the last load found no video
    // Zero means no load is pending: the task clears it when it runs, and ResetForTests cancels
    // only nonzero tickets.
    AdHost::Ticket load = 0;
};

// One initialisation's state; a reset or a new world replaces it, which silences the old one.
struct Session {
    AdHostRef host;
    ZephraBehaviour behaviour;
    engine::SystemRandom random;
    bool testMode = false;
    std::map<std::string, Placement> placements;
    bool showing = false;
};

struct Runtime {
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    std::shared_ptr<Session> session;
    // Kept outside the session, so the list survives a second Initialize in a new world.
    std::vector<std::string> history;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

// Null before Initialize and also once the session's host no longer resolves, so an initialised
// SDK can count as uninitialised again and accept a new Initialize.
AdHost* FindHost() {
    Runtime& rt = TheRuntime();
    return rt.initialized && rt.session ? rt.session->host.Get() : nullptr;
}

// Accepts one or more ASCII digits only: "1234567" passes, while "", "-5" and "12a" do not.
bool LooksLikeGameId(const std::string& id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void LoadPlacement(const std::shared_ptr<Session>& session, const std::string& id, double delay) {
    AdHost* host = session->host.Get();
    if (!host) return;
    std::weak_ptr<Session> weak = session;
    session->placements[id].load = host->Post(
        [weak, id] {
            std::shared_ptr<Session> s = weak.lock();
            if (!s) return;
            auto found = s->placements.find(id);
            if (found == s->placements.end()) return;
            found->second.load = 0;
            // Test mode fills without drawing a number. Otherwise, with a fill of 0.8, a draw of
            // 0.5 makes the placement ready and one of 0.85 is a no-fill.
            if (s->testMode || s->random.NextDouble() < s->behaviour.fill) {
                found->second.ready = true;
                found->second.noFill = false;
            } else {
                // No fill: ask again later, at most once a second.
                found->second.noFill = true;
                // The one-second floor keeps a short latency from retrying in a tight loop: 0.25
                // waits 1 second, 3 waits 3. Until a retry fills, noFill stays set and the state
                // remains NoFill.
                LoadPlacement(s, id, std::max(1.0, static_cast<double>(s->behaviour.readyLatency)));
            }
        },
        delay);
}

void PostResult(const std::shared_ptr<Session>& session, const ShowOptions& options,
                ShowResult result) {
    AdHost* host = session->host.Get();
    if (!host || !options.resultCallback) return;
    std::weak_ptr<Session> weak = session;
    // The result is posted, not called directly, so the game's callback does not run inside Show.
    // The task takes its own copy because the caller's options may be gone by then.
    host->Post([weak, callback = options.resultCallback, result] {
        if (weak.lock()) callback(result);
    });
}

}  // namespace

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enumerators.
    return "Failed";
}

void Advertisement::Initialize(engine::World& world, const std::string& gameId, bool testMode) {
    Runtime& rt = TheRuntime();
    // Checks the host, not the initialized flag, so a session whose world is gone can be replaced.
    if (FindHost()) return;
    AdsSdkSettings settings = AdsSdkSettings::Current();
    auto session = std::make_shared<Session>();
    session->host = AdHostRef(AdHost::Of(world));
    session->behaviour = settings.zephra;
    // A seed of 0 selects the default-constructed generator, so 0 cannot itself serve as a fixed
    // seed.
    session->random =
        settings.seed != 0 ? engine::SystemRandom(settings.seed) : engine::SystemRandom();
    session->testMode = testMode;
    rt.initialized = true;
    rt.gameId = gameId;
    rt.testMode = testMode;
    rt.session = session;
    // The session is already installed here, so a rejected identifier still counts as initialised;
    // with no placements, each Show then reports Failed instead of throwing.
    if (!LooksLikeGameId(gameId)) {
        engine::Log::Warning("Zephra Ads: \"" + gameId +
                             "\" is not a game identifier; no placement will be ready.");
        return;
    }
    for (const std::string& id : settings.zephra.rewardedPlacements)
        session->placements[id].rewarded = true;
    // Runs second, so an identifier in both lists ends up skippable.
    for (const std::string& id : settings.zephra.skippablePlacements)
        session->placements[id].rewarded = false;
    // LoadPlacement indexes the same map, but the key already exists, so nothing is inserted
    // during the iteration.
    for (const auto& [id, placement] : session->placements) {
        LoadPlacement(session, id, settings.zephra.readyLatency);
    }
}

bool Advertisement::IsInitialized() {
    return FindHost() != nullptr;
}
const std::string& Advertisement::GameId() {
    return TheRuntime().gameId;
}
bool Advertisement::IsTestMode() {
    return TheRuntime().testMode;
}

bool Advertisement::IsReady(const std::string& placementId) {
    return GetPlacementState(placementId) == PlacementState::Ready;
}

PlacementState Advertisement::GetPlacementState(const std::string& placementId) {
    AdHost* host = FindHost();
    if (!host) return PlacementState::NotAvailable;
    Session& s = *TheRuntime().session;
    auto found = s.placements.find(placementId);
    if (found == s.placements.end()) return PlacementState::NotAvailable;
    // While any network's full-screen ad is on the screen, nothing else can be shown.
    if (found->second.ready && !s.showing && !host->IsShowingFullScreenAd())
        return PlacementState::Ready;
    // A ready placement blocked by another ad falls through to Waiting, not NoFill.
    if (!found->second.ready && found->second.noFill) return PlacementState::NoFill;
    return PlacementState::Waiting;
}

void Advertisement::Show(const std::string& placementId, const ShowOptions& options) {
    AdHost* host = FindHost();
    if (!host) {
        throw engine::InvalidOperationException(
            "Advertisement.Initialize must be called, in a running world, before a show.");
    }
    std::shared_ptr<Session> session = TheRuntime().session;
    auto found = session->placements.find(placementId);
    if (found == session->placements.end() || !found->second.ready || session->showing ||
        host->IsShowingFullScreenAd()) {
        PostResult(session, options, ShowResult::Failed);
        return;
    }
    Placement& placement = found->second;
    // Readiness is spent before the failure draw, so a failed video also needs a new load.
    placement.ready = false;
    const ZephraBehaviour& b = session->behaviour;
    if (!session->testMode && session->random.NextDouble() < b.failureShare) {
        // The video could not be played; the placement loads another one.
        PostResult(session, options, ShowResult::Failed);
        LoadPlacement(session, placementId, b.readyLatency);
        return;
    }
    FullScreenAd ad{"Zephra",
                    placementId,
                    placement.rewarded ? FullScreenAdKind::RewardedVideo : FullScreenAdKind::Video,
                    b.videoDuration,
                    b.skippableAfter,
                    AdsSdkSettings::ParseViewer(b.viewer)};
    // Shared with the event handler, which outlives this call and needs to remember across events
    // whether the video played to its end.
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<Session> weak = session;
    session->showing = true;
    TheRuntime().history.push_back(placementId);
    bool shown =
        host->ShowFullScreen(ad, [weak, finished, options, placementId](AdPresentationEvent e) {
            std::shared_ptr<Session> s = weak.lock();
            if (!s) return;
            // Finished only sets the flag; the next event of another kind ends the show. Finished
            // followed by such an event reports Finished, and that event alone reports Skipped.
            if (e == AdPresentationEvent::Finished) {
                *finished = true;
                return;
            }
            s->showing = false;
            PostResult(s, options, *finished ? ShowResult::Finished : ShowResult::Skipped);
            LoadPlacement(s, placementId, s->behaviour.readyLatency);
        });
    // The host refused the ad, so the flag, the readiness and the history entry are all put back;
    // the video stays loaded and no new load is needed.
    if (!shown) {
        session->showing = false;
        placement.ready = true;
        TheRuntime().history.pop_back();
        PostResult(session, options, ShowResult::Failed);
    }
}

bool Advertisement::IsShowing() {
    Runtime& rt = TheRuntime();
    return rt.session && rt.session->showing;
}

const std::vector<std::string>& Advertisement::ShowHistory() {
    return TheRuntime().history;
}

void Advertisement::ResetForTests() {
    Runtime& rt = TheRuntime();
    if (rt.session) {
        // Loads are cancelled while the old session still holds their tickets; replacing the
        // runtime then drops the session, the identifier and the history.
        if (AdHost* host = rt.session->host.Get()) {
            for (auto& [id, placement] : rt.session->placements) {
                if (placement.load) host->Cancel(placement.load);
            }
        }
    }
    rt = Runtime{};
}

}  // namespace sdk::zephra
