#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Only the base is copied: a copied world_ would make this body's destructor unregister a body
// that never registered.
Rigidbody::Rigidbody(const Rigidbody& other) : ComponentOf<Rigidbody>(other) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::MovePosition(Vector3 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        throw ArgumentException("The position to move the body to must be finite.", "position");
    }
    target_ = target;
    hasTarget_ = true;
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::OnEnable() {
    world().GetSystem<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
