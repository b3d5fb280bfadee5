#include "assembly/shaft_effects.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effects.h"
#include "gameplay/block_row.h"
#include "gameplay/gameplay_helper.h"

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
