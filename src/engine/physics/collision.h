#pragma once
// What a contact callback (OnCollisionEnter / OnCollisionExit) learns about the other side.
// The handles read as none once their target is destroyed (a contact ended by destroying the
// other collider reports it that way).
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct Collision {
    Handle<Collider> collider;      // the other collider
    Handle<GameObject> gameObject;  // the other collider's object
    Handle<Rigidbody> rigidbody;    // the other side's body; none for a static collider
    Vector3 point{};                // world contact point, midway between the two surfaces
    Vector3 normal{};               // unit, from the other collider towards this side
    // This side's velocity minus the other's, in units per second, from the moves the bodies
    // were asked to make in the step (a static collider counts as still).
    Vector3 relativeVelocity{};
};

}  // namespace engine
