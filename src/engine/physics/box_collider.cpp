#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace engine {

physics::Shape BoxCollider::WorldShape() const {
    using physics::Vec3d;
    // Take the box's centre and its three half axes through the whole transform chain at once:
    // this follows every parent's rotation and scale, also a scale that turns a child's axes.
    Vec3d point(center);
    Vec3d axes[3] = {{std::abs(size.x) * 0.5, 0, 0}, {0, std::abs(size.y) * 0.5, 0}, {0, 0, std::abs(size.z) * 0.5}};
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Quaternion q = t->localRotation();
        Vector3 s = t->localScale();
        auto apply = [&](Vec3d v) {
            Vector3 scaled{static_cast<float>(v.x * s.x), static_cast<float>(v.y * s.y), static_cast<float>(v.z * s.z)};
            return Vec3d(q * scaled);
        };
        point = apply(point) + Vec3d(t->localPosition());
        for (Vec3d& a : axes) a = apply(a);
    }
    // The world axis-aligned box around the turned box: each world half size sums how far the
    // three half axes reach along it.
    Vec3d half;
    for (const Vec3d& a : axes) {
        double length = a.Length();
        for (int i = 0; i < 3; ++i) {
            double reach = std::abs(a[i]);
            // Rounding of a quarter turn leaves tiny cross terms; a right angle should stay exact.
            if (reach < length * 1e-6) reach = 0;
            half.at(i) += reach;
        }
    }
    return physics::Shape::Box(point, half);
}

}  // namespace engine
