#pragma once
// What play looks like beyond the objects themselves: a death flashes the view and shakes it
// briefly, a smashed row flies apart in shards of its blocks' colours, and the goal lights up
// when the ball lands on it (the goal's Light, bound to the win). The ball casts a soft shadow on
// the block below it, darker and tighter as it comes down.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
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
    engine::Handle<engine::MeshRenderer> ballShadow;  // a flat shadow quad ("_Shadow" material)
    float shadowReach = 5;  // a ball this far above a block casts no shadow on it

    void Awake() override;
    // Keeps the ball's death burst in the level's colour and its shadow under it.
    void Update() override;
    void OnDestroy() override;

  private:
    void PlaceShadow(const Player& ball);
    void OnDeath();
    void OnHitHard();
    void OnWin();
};

}  // namespace assembly
