#pragma once
// What play looks like beyond the objects themselves: a death flashes the view and shakes it
// briefly, a smashed row flies apart in shards of its blocks' colours, and the goal lights up
// when the ball lands on it (the goal's Light, bound to the win).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "gameplay/level_generator.h"
#include "gameplay/player.h"

namespace assembly {

class ShaftEffects : public engine::ComponentOf<ShaftEffects> {
  public:
    // Settings.
    engine::Handle<Player> player;
    engine::Handle<LevelGenerator> levelGenerator;
    engine::Handle<engine::ParticleSystem> shards;  // world-space, emitted where a block breaks
    int shardsPerBlock = 7;

    void Awake() override;
    // Keeps the ball's death burst in the level's colour.
    void Update() override;
    void OnDestroy() override;

  private:
    void OnDeath();
    void OnHitHard();
    void OnWin();
};

}  // namespace assembly
