#include "gameplay/player.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "gameplay/block.h"
#include "gameplay/gameplay_helper.h"
#include "gameplay/level_generator.h"
#include "gameplay/shaft_geometry.h"

void Player::Awake() {
    body = GetComponent<engine::Rigidbody>();
}

void Player::SetColor(BlockColor value) {
    color = value;
    UpdateColor(value);
}

int Player::CurrentRow() const {
    // The count starts at -7: y = 0 gives -7, and y = -36 gives floor(7.2) - 7 = 0.
    return ShaftGeometry::RowBelow(transform().position().y);
}

void Player::UpdateColor(BlockColor blockColor) {
    engine::Color c = GameplayHelper::GetColor(blockColor);
    if (auto* renderer = gameObject().GetComponentInChildren<engine::MeshRenderer>()) {
        renderer->material().SetColor("_Color", c);
    }
    if (auto* trail = trailRenderer.Get()) {
        trail->startColor = c;
        trail->endColor = c;
    }
    if (auto* particles = trailParticles.Get()) particles->startColor = c;
}

void Player::FixedUpdate() {
    float dt = world().time().fixedDeltaTime();
    verticalSpeed -= dt * gravityMultiplier;
    // The speed is in units per step, so the move below takes no dt. The cap grows with the boost:
    // after two boosts it is 2 * 1.125 * 1.125, about 2.53.
    float limit = maxVerticalSpeed * currentBoostMultiplier;
    verticalSpeed = std::clamp(verticalSpeed, -limit, limit);
    if (!isDead && body)
        body->MovePosition(body->position() + engine::Vector3(0, verticalSpeed, 0));
}

void Player::OnCollisionEnter(const engine::Collision& collision) {
    // A dead ball waits for a continue or a retry: a second contact begun in the same step (a
    // landing on the seam between two deadly blocks) must not die again.
    if (isDead) return;
    engine::GameObject* other = collision.gameObject.Get();
    if (!other) return;
    Block* block = other->GetComponent<Block>();
    if (block && block->ReferencePointPosition().y < transform().position().y) {
        if (block->IsSolid() && currentBoost >= 5) {
            ResetBoost();
            verticalSpeed = maxVerticalSpeed;
            contactBlock = block;
            block->HitHard();
            OnHitHard.Invoke();
        } else if (block->IsDeadly() && !isInvulnerable) {
            if (auto* view = playerView.Get()) view->SetActive(false);
            if (auto* particles = deathParticles.Get()) particles->Play();
            isDead = true;
            contactBlock = block;
            OnDeath.Invoke();
        } else if (block->IsSolid() && verticalSpeed < 0) {
            verticalSpeed = maxVerticalSpeed;
            ResetBoost();
            contactBlock = block;
            OnBounce.Invoke();
            if (!block->IsSafe()) OnBlockColorChange.Invoke();
        } else if (!block->IsSolid()) {
            Boost();
        }
    }
    if (other->GetComponent<Goal>() && verticalSpeed < 0) {
        verticalSpeed = maxVerticalSpeed;
        NotifyWin();
    }
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (isDead) return;
    Block* block = other.gameObject().GetComponent<Block>();
    if (block && !block->IsSolid()) Boost();
}

void Player::SetTrailWidth(float width) {
    if (auto* trail = trailRenderer.Get()) trail->widthMultiplier = width;
}

void Player::Boost() {
    if (isBoostLocked || currentBoost >= 5) return;
    currentBoost += 1;
    currentBoostMultiplier *= 1.125f;
    SetTrailWidth(std::clamp(currentBoostMultiplier, 0.0f, 2.5f));
    OnBoost.Invoke();
    // Further holes met within three frames of a boost add nothing.
    isBoostLocked = true;
    StartRoutine(BoostSequence());
}

engine::Routine Player::BoostSequence() {
    co_await engine::WaitFrames{3};
    isBoostLocked = false;
}

void Player::ResetBoost() {
    currentBoost = 0;
    currentBoostMultiplier = 1;
    SetTrailWidth(1);
}

void Player::NotifyWin() {
    if (isWin) return;
    isWin = true;
    OnWin.Invoke();
}

engine::Routine Player::InvulnerabilitySequence(float seconds) {
    isInvulnerable = true;
    co_await engine::WaitSeconds{seconds};
    isInvulnerable = false;
}

void Player::MakeInvulnerable(float seconds) {
    // An earlier period left running would end the new one too soon.
    StopAllRoutines();
    // Stopping the routines also ends a boost lock's wait; release the lock with it so that
    // boosts are never refused for the rest of the level.
    isBoostLocked = false;
    StartRoutine(InvulnerabilitySequence(seconds));
}

void Player::Resurrect(float invulnerabilitySeconds) {
    if (auto* view = playerView.Get()) view->SetActive(true);
    isDead = false;
    transform().Translate(transform().up() * 0.01f);
    // FixedUpdate moves on from the body's position, so the nudge must reach the body too.
    if (body) body->MovePosition(transform().position());
    verticalSpeed = maxVerticalSpeed;
    MakeInvulnerable(invulnerabilitySeconds);
}

void Player::Reset() {
    transform().SetPosition({0, 0, 0});
    if (body) body->MovePosition({0, 0, 0});
    ResetBoost();
    isWin = false;
}
