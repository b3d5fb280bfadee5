#include "gameplay/block.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/collision.h"
#include "engine/render/renderer.h"
#include "extensions/colours/color_extensions.h"
#include "gameplay/gameplay_helper.h"
#include "gameplay/player.h"
#include "gameplay/shaft_geometry.h"

void Block::Awake() {
    if (coll) coll->isTrigger = !isSolid;
}

// Only the collider follows here; the look changes at the next UpdateColor.
void Block::SetIsSolid(bool value) {
    isSolid = value;
    if (coll) coll->isTrigger = !value;
}

void Block::SetIsSafe(bool value) {
    isSafe = value;
    if (value) {
        isDeadly = false;
        UpdateColor();
    }
}

void Block::SetColor(BlockColor value) {
    color = value;
    UpdateColor();
}

engine::Vector3 Block::ReferencePointPosition() const {
    // The world position a child transform at the offset would have, worked out the same way.
    if (const engine::Transform* point = referencePoint.Get()) return point->position();
    return transform().TransformPoint(referenceOffset);
}

void Block::UpdateColor() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    // Deadliness is tested first, so a deadly block is drawn even if it is not solid.
    if (isDeadly) {
        renderer->SetEnabled(true);
        // Each block gets its own copy of the material; setting colours on the shared one would
        // tint other blocks using it.
        renderer->SetMaterial(std::make_shared<engine::Material>(*colorMaterial));
        engine::Color c = GameplayHelper::GetColor(color);
        renderer->material().SetColor("_Color", c * 0.75f);
        renderer->material().SetColor("_RimColor", Extensions::ColorExtensions::Lighter(c));
    } else if (!isSolid) {
        renderer->SetEnabled(false);
    } else {
        renderer->SetEnabled(true);
        renderer->SetMaterial(std::make_shared<engine::Material>(*blackMaterial));
    }
}

void Block::HitHard() {
    OnHitHard.Invoke(*this);
}

void Block::Destroy() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
    StartRoutine(DestroySequence(1.0f));
}

engine::Routine Block::DestroySequence(float totalTime) {
    float time = 0;
    while (time < 1) {
        float delta = world().time().deltaTime();
        transform().Translate(transform().forward() * delta);
        // Time counts the finished share of totalTime, not seconds: with totalTime 2 and frames of
        // 0.25 s it grows by 0.125, ending after eight frames.
        time += delta / totalTime;
        co_await engine::NextFrame{};
    }
}

namespace {

// A sideways step of d along the transform's own x axis, in world space. Unturned, as every
// block and row is, that axis is the world's: turning a finite, non-zero step by the identity
// gives back {d, +0, +0} exactly, so it is skipped; anything else takes the rotation.
engine::Vector3 Sideways(const engine::Transform& t, float d) {
    if (d != 0 && std::isfinite(d) && t.rotation() == engine::Quaternion::Identity())
        return {d, 0, 0};
    return t.TransformDirection({d, 0, 0});
}

}  // namespace

void Block::Move(float horizontalSpeed) {
    transform().Translate(Sideways(transform(), horizontalSpeed));
    WrapAround(horizontalSpeed);
}

// Expects the step to have been made already. Testing only the edge in the direction of travel
// keeps a block just carried to the far side from being sent back, and a call shifts by one ring
// width at most.
void Block::WrapAround(float horizontalSpeed) {
    engine::Transform& t = transform();
    float x = t.position().x;
    if (horizontalSpeed > 0 && x > ShaftGeometry::kRingHalfWidth) {
        t.Translate(Sideways(t, -ShaftGeometry::kRingWidth));
    } else if (horizontalSpeed < 0 && x < -ShaftGeometry::kRingHalfWidth) {
        t.Translate(Sideways(t, ShaftGeometry::kRingWidth));
    }
}

void Block::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other) return;
    Player* player = other->GetComponent<Player>();
    if (player && !isSafe) {
        isDeadly = true;
        bounced = true;
        color = player->Color();
        UpdateColor();
    }
}
