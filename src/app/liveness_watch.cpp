#include "app/liveness_watch.h"

#include "engine/runtime/format.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/player.h"

namespace rowfall {

LivenessWatch::~LivenessWatch() {
    Detach();
}

void LivenessWatch::Attach(Player& p) {
    player_ = &p;
    for (auto* e :
         {&p.OnBounce, &p.OnBlockColorChange, &p.OnBoost, &p.OnHitHard, &p.OnDeath, &p.OnWin}) {
        e->Add([this] { event_ = true; }, this);
    }
}

void LivenessWatch::Detach() {
    if (Player* p = player_.Get()) {
        for (auto* e : {&p->OnBounce, &p->OnBlockColorChange, &p->OnBoost, &p->OnHitHard,
                        &p->OnDeath, &p->OnWin}) {
            e->RemoveAll(this);
        }
    }
    player_ = nullptr;
}

bool LivenessWatch::Observe(engine::World& world, std::int64_t frame) {
    if (stalled_) return false;
    if (!player_) {
        // A new ball: the scene loaded (a retry, or the start).
        Player* p = world.FindObjectOfType<Player>(true);
        if (!p) return true;
        Attach(*p);
        hasHeight_ = false;
    }
    Player& ball = *player_.Get();
    const float height = ball.transform().position().y;
    const bool moved = !hasHeight_ || height != height_;
    const bool newLevel = GameplayManager::currentLevel != level_;
    height_ = height;
    hasHeight_ = true;
    level_ = GameplayManager::currentLevel;
    const bool inPlay =
        !ball.isDead && !ball.isWin && world.time().timeScale() > 0 && !world.IsSuspended();
    if (moved || event_ || newLevel || !inPlay) {
        still_ = 0;
    } else if (++still_ >= bound_) {
        stalled_ = true;
        stalledFrame_ = frame;
    }
    event_ = false;
    return !stalled_;
}

std::string LivenessWatch::Report() const {
    if (!stalled_) return {};
    return engine::Format(
        "level {0}, frame {1}: the ball has stayed at height {2:F2} for {3} "
        "frames of play with no game event",
        level_ + 1, stalledFrame_, height_, still_);
}

}  // namespace rowfall
