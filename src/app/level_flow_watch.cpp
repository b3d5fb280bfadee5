#include "app/level_flow_watch.h"

#include <string>

#include "advertising/ads_manager.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/player.h"
#include "services/tessel_unit.h"

namespace rowfall {

void LevelFlowWatch::Observe(engine::World& world) {
    if (!ball_) {
        if (Player* p = world.FindObjectOfType<Player>(true)) {
            ball_ = p;
            if (onBall) onBall(*p);
        }
    }
    if (!manager_) {
        if (GameplayManager* m = world.FindObjectOfType<GameplayManager>(true)) {
            manager_ = m;
            m->OnLevelCompleted.Add([this] { completed_ = true; }, owner_);
        }
    }
    if (!ads_) {
        if (TesselEntity::AdsManager* ads = TesselEntity::TesselUnit::Ads()) {
            ads_ = ads;
            ads->OnRewardObtain.Add(
                [this](const std::string& id) {
                    if (id == GameplayManager::kRetryReward && onContinue) onContinue();
                },
                owner_);
        }
    }
}

bool LevelFlowWatch::TakeCompleted() {
    const bool completed = completed_;
    completed_ = false;
    return completed;
}

void LevelFlowWatch::Stop() {
    if (Player* p = ball_.Get()) {
        for (auto* e :
             {&p->OnBounce, &p->OnBlockColorChange, &p->OnBoost, &p->OnHitHard, &p->OnDeath}) {
            e->RemoveAll(owner_);
        }
    }
    ball_ = nullptr;
    if (GameplayManager* m = manager_.Get()) m->OnLevelCompleted.RemoveAll(owner_);
    manager_ = nullptr;
    if (TesselEntity::AdsManager* ads = ads_.Get()) ads->OnRewardObtain.RemoveAll(owner_);
    ads_ = nullptr;
}

bool LevelFlowWatch::IsRestart(std::int64_t framesInLevel, int level) {
    return framesInLevel > 1 && GameplayManager::currentLevel == level;
}

}  // namespace rowfall
