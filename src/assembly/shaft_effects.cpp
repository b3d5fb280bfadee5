#include "assembly/shaft_effects.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effects.h"
#include "gameplay/block_row.h"
#include "gameplay/gameplay_helper.h"
#include "gameplay/shaft_geometry.h"

namespace assembly {

void ShaftEffects::Awake() {
    world().GetSystem<engine::ScreenEffects>();
    if (Player* p = player.Get()) {
        p->OnDeath.Add(this, &ShaftEffects::OnDeath);
        p->OnHitHard.Add(this, &ShaftEffects::OnHitHard);
        p->OnWin.Add(this, &ShaftEffects::OnWin);
    }
}

void ShaftEffects::Update() {
    Player* p = player.Get();
    if (!p) return;
    if (engine::ParticleSystem* death = p->deathParticles.Get())
        death->startColor = GameplayHelper::GetColor(p->Color());
    PlaceShadow(*p);
}

void ShaftEffects::PlaceShadow(const Player& ball) {
    engine::MeshRenderer* shadow = ballShadow.Get();
    if (!shadow) return;
    const engine::Vector3 b = ball.transform().position();
    const engine::GameObject* view = ball.playerView.Get();
    LevelGenerator* generator = levelGenerator.Get();
    // The top of what stands under the ball: a block of the row below covering the ball's x, or
    // the goal under the last row. None under a hole, a dead ball or a hidden one.
    std::optional<float> top;
    const int index = ball.CurrentRow();
    if (generator && view && view->activeInHierarchy()) {
        if (index >= 0 && index < static_cast<int>(generator->blockRows.size())) {
            if (BlockRow* row = generator->blockRows[static_cast<std::size_t>(index)].Get()) {
                for (engine::Transform* child : row->transform().children()) {
                    auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>();
                    if (!renderer || !renderer->isActiveAndEnabled()) continue;  // a hole
                    const engine::Vector3 at = child->position();
                    const float half = renderer->mesh.extents().x;
                    if (std::fabs(ShaftGeometry::Wrap(at.x - b.x)) > half) continue;
                    top = at.y + renderer->mesh.extents().y;
                    break;
                }
            }
        } else if (index == static_cast<int>(generator->blockRows.size())) {
            if (engine::GameObject* goal = generator->goal.Get()) {
                if (auto* renderer = goal->GetComponent<engine::MeshRenderer>())
                    top = goal->transform().position().y + renderer->mesh.extents().y;
            }
        }
    }
    const float radius = shadow->mesh.extents().x;
    const float gap = top ? b.y - *top - radius : shadowReach;
    if (!top || gap >= shadowReach) {
        if (shadow->enabled()) shadow->SetEnabled(false);
        return;
    }
    // Near the block the shadow is small and dark; higher up it spreads and fades.
    const float near = 1 - std::clamp(gap / shadowReach, 0.0f, 1.0f);
    const float spread = 1.5f - 0.5f * near;
    shadow->transform().SetPosition({b.x, *top + 0.01f, b.z});
    shadow->transform().SetLocalScale({spread, spread, 1});
    engine::Color tone =
        shadow->sharedMaterial() ? shadow->sharedMaterial()->color() : engine::Color::Black();
    tone.a = 0.15f + 0.5f * near;
    shadow->material().SetColor("_Color", tone);
    if (!shadow->enabled()) shadow->SetEnabled(true);
}

void ShaftEffects::OnDestroy() {
    if (Player* p = player.Get()) {
        p->OnDeath.RemoveAll(this);
        p->OnHitHard.RemoveAll(this);
        p->OnWin.RemoveAll(this);
    }
}

void ShaftEffects::OnDeath() {
    auto& effects = world().GetSystem<engine::ScreenEffects>();
    effects.Flash({1, 0.35f, 0.3f, 0.55f}, 0.45f);
    effects.Shake(0.018f, 0.35f);
}

void ShaftEffects::OnHitHard() {
    world().GetSystem<engine::ScreenEffects>().Shake(0.008f, 0.2f);
    LevelGenerator* generator = levelGenerator.Get();
    engine::ParticleSystem* burst = shards.Get();
    const Player* ball = player.Get();
    if (!generator || !burst || !ball) return;
    // The row just smashed is the one under the ball; its blocks still stand where they broke.
    const int index = ball->CurrentRow();
    if (index < 0 || index >= static_cast<int>(generator->blockRows.size())) return;
    BlockRow* row = generator->blockRows[static_cast<std::size_t>(index)].Get();
    if (!row) return;
    for (engine::Transform* child : row->transform().children()) {
        auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>();
        if (!renderer || !renderer->isActiveAndEnabled()) continue;  // a hole
        engine::Color c = engine::Color::Black();
        if (const auto& m = renderer->sharedMaterial()) c = m->color();
        c.a = 1;
        burst->transform().SetPosition(child->position());
        burst->startColor = c;
        burst->Emit(shardsPerBlock);
    }
}

void ShaftEffects::OnWin() {
    LevelGenerator* generator = levelGenerator.Get();
    if (!generator) return;
    if (engine::GameObject* goal = generator->goal.Get()) {
        if (auto* g = goal->GetComponent<Goal>()) g->Light();
    }
}

}  // namespace assembly
