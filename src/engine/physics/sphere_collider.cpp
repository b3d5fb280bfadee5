#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

physics::Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    // Magnitudes, so mirroring cannot shrink it: scale (1, -3, 2) with radius 0.5 gives 1.5.
    double largest = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return physics::Shape::Sphere(physics::Vec3d(t.TransformPoint(center())),
                                  std::abs(radius_) * largest);
}

}  // namespace engine
