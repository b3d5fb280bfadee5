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
    return referencePoint->position();
}

void Block::UpdateColor() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (isDeadly) {
        renderer->SetEnabled(true);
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
        time += delta / totalTime;
        co_await engine::NextFrame{};
    }
}

void Block::Move(float horizontalSpeed) {
    // Along the block's own axes, as a self-space translation.
    engine::Transform& t = transform();
    // Unturned, as every block of a row is, the block's x axis is the world's: turning a
    // finite, non-zero sideways step by the identity gives back {step, +0, +0} exactly, so it
    // is skipped; anything else takes the rotation.
    const bool unturned = t.rotation() == engine::Quaternion::Identity();
    auto along = [&](float d) {
        if (unturned && d != 0 && std::isfinite(d)) return engine::Vector3{d, 0, 0};
        return t.TransformDirection({d, 0, 0});
    };
    t.Translate(along(horizontalSpeed));
    float x = t.position().x;
    if (horizontalSpeed > 0 && x > ShaftGeometry::kRingHalfWidth) {
        t.Translate(along(-ShaftGeometry::kRingWidth));
    } else if (horizontalSpeed < 0 && x < -ShaftGeometry::kRingHalfWidth) {
        t.Translate(along(ShaftGeometry::kRingWidth));
    }
}

void Block::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other) return;
    Player* player = other->GetComponent<Player>();
    if (player && !isSafe) {
        isDeadly = true;
        color = player->Color();
        UpdateColor();
    }
}
