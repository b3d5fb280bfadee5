#include "app/auto_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/screen.h"
#include "gameplay/block_row.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"
#include "gameplay/shaft_geometry.h"
#include "gameplay/swipe_manager.h"

namespace rowfall {
bool AutoPlayer::Find(engine::World& world) {
    if (!player_ || !generator_ || !swipe_) {
        player_ = world.FindObjectOfType<Player>();
        generator_ = world.FindObjectOfType<LevelGenerator>();
        swipe_ = world.FindObjectOfType<SwipeManager>();
    }
    return player_ && generator_ && swipe_;
}

float AutoPlayer::PlanShift(const Player& ball, const LevelGenerator& generator, bool reckless) {
    const Player* player = &ball;
    if (player->isDead || player->isWin) return 0;
    int row = std::max(0, player->CurrentRow());
    if (row >= static_cast<int>(generator.blockRows.size())) return 0;
    BlockRow* blockRow = generator.blockRows[static_cast<std::size_t>(row)].Get();
    if (!blockRow || blockRow->blocks.empty()) return 0;

    // Close above the row and falling: whatever is under the ball now is what it meets; moving
    // could only bring a worse slot under it mid-landing.
    float rowTop = blockRow->transform().position().y + 0.5f;
    float gap = player->transform().position().y - rowTop;
    if (gap < 1.6f && player->verticalSpeed < 0) return 0;

    const bool smashing = player->CurrentBoost() >= 5;
    float best = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (auto& h : blockRow->blocks) {
        Block* b = h.Get();
        if (!b) continue;
        float cost;
        if (reckless) {
            cost = b->IsSolid() && b->IsDeadly() ? 0.0f : 16.0f;  // the nearest deadly block
        } else if (!b->IsSolid()) {
            cost = 0;  // a hole (coloured or not, it is a trigger): a boost and a row closer
        } else if (smashing) {
            cost = 0.5f;  // five boosts break whatever is below
        } else if (!b->IsDeadly()) {
            cost = 16;  // a black block: a safe bounce, but no way down; any hole is better
        } else {
            continue;  // deadly
        }
        float d = ShaftGeometry::Wrap(-b->transform().position().x);
        cost += std::fabs(d);
        if (cost < bestCost) {
            bestCost = cost;
            best = d;
        }
    }
    return bestCost == std::numeric_limits<float>::max() ? 0 : best;
}

AutoPlayer::Finger AutoPlayer::Think(engine::World& world) {
    const auto& screen = world.GetSystem<engine::Screen>();
    const float width = static_cast<float>(screen.width());
    const engine::Vector2 home{width * 0.5f, static_cast<float>(screen.height()) * 0.35f};
    bool found = Find(world);
    SwipeManager* swipe = swipe_.Get();
    Player* player = player_.Get();
    bool playing = found && !swipe->IsStopped() && !player->isDead && !player->isWin;
    if (!playing) {
        if (!down_) return {};
        down_ = false;
        return {Action::Up, position_};
    }
    if (!down_) {
        down_ = true;
        position_ = home;
        return {Action::Down, position_};
    }
    float shift = PlanShift(*player, *generator_, reckless_);
    // The rows keep gliding for a few frames after the finger stops: once that glide covers the
    // rest of the way, hold the finger still and let them coast.
    float glide = swipe->horizontalSpeed * 3.0f;
    if (std::fabs(shift) < 0.25f || (glide * shift > 0 && std::fabs(glide) >= std::fabs(shift))) {
        return {Action::Move, position_};
    }
    float unitsThisFrame = std::clamp(shift * 0.35f, -1.2f, 1.2f);
    float pixels = unitsThisFrame / (swipe->multiplier * swipe->inverseScreenDpi);
    engine::Vector2 next{position_.x + pixels, position_.y};
    if (next.x < width * 0.08f || next.x > width * 0.92f) {
        // Out of room on the screen: lift the finger and put it down again in the middle.
        down_ = false;
        return {Action::Up, position_};
    }
    position_ = next;
    return {Action::Move, position_};
}

}  // namespace rowfall
