#pragma once
// The ball. It falls and bounces on its vertical line while the rows slide under it; its
// contacts decide bounces, colour bounces, deaths, boosts through holes, hard hits that break a
// row and the win. Six events carry all of that to the game logic.
#include "engine/core/world.h"
#include "engine/event.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "gameplay/block_color.h"

class Block;

class Player : public engine::ComponentOf<Player> {
  public:
    // Settings.
    float maxVerticalSpeed = 2.0f;   // units per physics step given by a bounce
    float gravityMultiplier = 0.8f;  // speed lost per second of physics time
    engine::Handle<engine::GameObject> playerView;
    engine::Handle<engine::TrailRenderer> trailRenderer;
    engine::Handle<engine::ParticleSystem> trailParticles;
    engine::Handle<engine::ParticleSystem> deathParticles;

    bool isInvulnerable = false;
    float verticalSpeed = 0;
    int currentBoost = 0;
    float currentBoostMultiplier = 1;
    engine::Handle<engine::Rigidbody> body;
    bool isDead = false;
    bool isWin = false;
    BlockColor color = BlockColor::White;
    bool isBoostLocked = false;
    // The block of the contact that raised the last bounce, hard hit or death (for those who
    // watch the events: which block, and whether it was laid out deadly or turned so).
    engine::Handle<Block> contactBlock;

    engine::Event<> OnBoost;
    engine::Event<> OnBounce;
    engine::Event<> OnBlockColorChange;
    engine::Event<> OnDeath;
    engine::Event<> OnHitHard;
    engine::Event<> OnWin;

    BlockColor Color() const { return color; }
    void SetColor(BlockColor value);
    int CurrentBoost() const { return currentBoost; }
    // The number of the row below the ball (ShaftGeometry::RowBelow).
    int CurrentRow() const;

    void UpdateColor(BlockColor blockColor);
    // A new period replaces a running one.
    void MakeInvulnerable(float seconds);
    void Resurrect(float invulnerabilitySeconds);
    void Reset();
    void Boost();
    void ResetBoost();
    void NotifyWin();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine BoostSequence();
    engine::Routine InvulnerabilitySequence(float seconds);
    void SetTrailWidth(float width);
};
