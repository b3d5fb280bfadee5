#pragma once
// A box collider: a box of the given size around center, in the object's local space, scaled by
// the object's world (lossy) scale. The physics world works with the axis-aligned box that
// encloses it: exact for boxes turned by multiples of 90 degrees, a slightly larger box for any
// other rotation.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
  public:
    // Size along the local axes; negative components count by their magnitude.
    Vector3 size{1, 1, 1};

    physics::Shape WorldShape() const override;
    Vector3 ShapeSize() const override { return size; }
};

}  // namespace engine
