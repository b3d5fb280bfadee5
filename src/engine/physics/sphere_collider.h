#pragma once
// A sphere collider: a sphere of the given radius around center, in the object's local space,
// scaled by the largest axis of the object's world (lossy) scale.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
  public:
    // A negative radius counts by its magnitude.
    float radius = 0.5f;

    physics::Shape WorldShape() const override;
    Vector3 ShapeSize() const override { return {radius, 0, 0}; }
};

}  // namespace engine
