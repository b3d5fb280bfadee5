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
    const Vector3& size() const { return size_; }
    void SetSize(Vector3 value) {
        if (value == size_) return;
        size_ = value;
        SettingsChanged();
    }

    physics::Shape WorldShape() const override;

  private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
