#pragma once
// A sphere collider: a sphere of the given radius around center, in the object's local space,
// scaled by the largest axis of the object's world (lossy) scale.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
  public:
    // A negative radius counts by its magnitude.
    float radius() const { return radius_; }
    void SetRadius(float value) {
        if (value == radius_) return;
        radius_ = value;
        SettingsChanged();
    }

    physics::Shape WorldShape() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
