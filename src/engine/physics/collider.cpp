#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// physics_ is left out on purpose, so the copy starts unregistered with a null world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center_(other.center_) {}

void Collider::SetCenter(Vector3 value) {
    if (value == center_) return;
    center_ = value;
    SettingsChanged();
}

void Collider::SettingsChanged() {
    if (physics_.world) physics_.world->MarkChanged(*this);
}

Collider::~Collider() {
    // Normally gone already (OnDisable); never leave the world a dangling pointer.
    physics_.tearingDown = true;
    // tearingDown is raised before this call so that it is already set during Unregister.
    if (physics_.world) physics_.world->Unregister(*this, false);
}

Bounds Collider::bounds() const {
    physics::Shape s = WorldShape();
    Vector3 c = s.center.ToFloat();
    Vector3 e = s.Extents().ToFloat();
    return Bounds::FromMinMax(c - e, c + e);
}

// Searches from this object upwards, so the nearest enabled body wins; a disabled one is passed
// over and the search goes on to the parents.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* body = detail::ComponentAs<Rigidbody>(c.get());
            if (body && body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    world().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (physics_.world) physics_.world->Unregister(*this);
}

void Collider::OnDestroy() {
    if (physics_.world) physics_.world->Unregister(*this);
}

}  // namespace engine
