#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {

using physics::Vec3d;

bool IsIdentity(const Quaternion& q) {
    return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;
}

Vec3d Scaled(Vec3d v, Vector3 s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

Vec3d Rotated(const Quaternion& q, Vec3d v) {
    // v' = v + 2w(u x v) + 2(u x (u x v)), u the vector part.
    Vec3d u{q.x, q.y, q.z};
    auto cross = [](Vec3d a, Vec3d b) {
        return Vec3d{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3d t = cross(u, v) * 2.0;
    return v + t * static_cast<double>(q.w) + cross(u, t);
}

}  // namespace

physics::Shape BoxCollider::WorldShape() const {
    // Take the box's centre and its three half axes through the whole transform chain at once:
    // this follows every parent's rotation and scale, also a scale that turns a child's axes.
    // While no rotation has come up the half axes stay on the world axes, the usual case, and
    // three numbers stand for them.
    Vec3d point(center());
    Vec3d half{std::abs(size_.x) * 0.5, std::abs(size_.y) * 0.5, std::abs(size_.z) * 0.5};
    if (transform().translationOnly()) {
        // The common case of a block in a sliding row: unit scales and no rotation anywhere up
        // the chain, so the box keeps its size and its centre gathers the local positions, in
        // the same order and precision as the full walk below.
        for (const Transform* t = &transform(); t; t = t->parent())
            point = point + Vec3d(t->localPosition());
        return physics::Shape::Box(point, half);
    }
    Vec3d axes[3];
    bool aligned = true;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Quaternion q = t->localRotation();
        const Vector3 s = t->localScale();
        if (aligned && !IsIdentity(q)) {
            aligned = false;
            axes[0] = {half.x, 0, 0};
            axes[1] = {0, half.y, 0};
            axes[2] = {0, 0, half.z};
        }
        if (aligned) {
            point = Scaled(point, s) + Vec3d(t->localPosition());
            half = {std::abs(half.x * s.x), std::abs(half.y * s.y), std::abs(half.z * s.z)};
            continue;
        }
        point = Rotated(q, Scaled(point, s)) + Vec3d(t->localPosition());
        for (Vec3d& a : axes) a = Rotated(q, Scaled(a, s));
    }
    if (aligned) return physics::Shape::Box(point, half);
    // The world axis-aligned box around the turned box: each world half size sums how far the
    // three half axes reach along it.
    half = {};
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
