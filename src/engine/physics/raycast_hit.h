#pragma once
// The first collider a ray meets (PhysicsWorld::Raycast).
#include "engine/math/vector.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until the collider is destroyed
    Vector3 point{};
    Vector3 normal{};  // unit surface normal at the point
    float distance = 0;
};

}  // namespace engine
