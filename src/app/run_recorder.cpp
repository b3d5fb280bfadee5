#include "app/run_recorder.h"

#include "engine/runtime/format.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/player.h"
#include "sdk/ads/ad_host.h"
#include "sdk/ads/ad_screen_presenter.h"
#include "sdk/game_services/games_platform.h"

namespace rowfall {

std::string LevelRecord::Line() const {
    return engine::Format(
        "level {0}: {1}, {2} deaths, {3} continues, {4} retries, {5} points, "
        "{6} frames",
        index + 1, outcome, deaths, continues, retries, points, frames);
}

RunRecorder::RunRecorder() : flow_(this) {
    flow_.onBall = [this](Player& ball) {
        if (LevelFlowWatch::IsRestart(current_.frames, current_.index)) {
            ++current_.retries;
            ++totals_.retries;
        }
        Attach(ball);
    };
    flow_.onContinue = [this] {
        ++current_.continues;
        ++totals_.continues;
    };
}

int RunRecorder::AchievementsUnlocked() {
    if (!sdk::game_services::GamesPlatform::IsInitialized()) return 0;
    int n = 0;
    for (const auto& [id, a] : sdk::game_services::GamesPlatform::Instance().Record().achievements)
        n += a.unlocked ? 1 : 0;
    return n;
}

void RunRecorder::Attach(Player& p) {
    p.OnBounce.Add([this] { ++totals_.bounces; }, this);
    p.OnBlockColorChange.Add([this] { ++totals_.colorBounces; }, this);
    p.OnBoost.Add([this] { ++totals_.boosts; }, this);
    p.OnHitHard.Add([this] { ++totals_.hardHits; }, this);
    p.OnDeath.Add(
        [this] {
            ++totals_.deaths;
            ++current_.deaths;
        },
        this);
}

void RunRecorder::Observe(engine::World& world) {
    if (!started_) {
        started_ = true;
        current_.index = GameplayManager::currentLevel;
        current_.outcome = "unfinished";
    }
    ++current_.frames;

    flow_.Observe(world);
    sdk::AdHost* host = adHost_.Get();
    if (!host || &host->world() != &world) {
        host = &sdk::AdHost::Of(world);
        adHost_ = sdk::AdHostRef(*host);
    }
    if (const sdk::AdScreenPresenter* screen = host->DefaultPresenter()) {
        if (screen->PresentedCount() > presented_) {
            presented_ = screen->PresentedCount();
            if (const sdk::FullScreenAd* ad = screen->Current()) {
                if (ad->kind == sdk::FullScreenAdKind::Interstitial) ++totals_.interstitials;
                if (ad->kind == sdk::FullScreenAdKind::RewardedVideo) ++totals_.rewarded;
            }
        }
    }

    // A completion is what the manager reports, not a change of index: with one level in the
    // list the index never changes. An index changed otherwise (a stored level picked up at a
    // reload) starts a new record with nothing completed.
    if (flow_.TakeCompleted()) {
        current_.outcome = "completed";
        current_.points = GameplayManager::points;
        levels_.push_back(current_);
        ++totals_.levelsCompleted;
        if (onLevelEnd) onLevelEnd(current_);
        current_ = LevelRecord{};
        current_.index = GameplayManager::currentLevel;
        current_.outcome = "unfinished";
    } else if (GameplayManager::currentLevel != current_.index) {
        current_ = LevelRecord{};
        current_.index = GameplayManager::currentLevel;
        current_.outcome = "unfinished";
    }
    current_.points = GameplayManager::points;
}

}  // namespace rowfall
