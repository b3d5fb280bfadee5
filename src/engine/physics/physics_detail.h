#pragma once
// Small geometric helpers that the physics world's files share. Internal to the physics folder.
#include <cmath>

#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/shape.h"

namespace engine::physics_detail {

using physics::Shape;
using physics::Vec3d;

inline Vec3d Min(Vec3d a, Vec3d b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vec3d Max(Vec3d a, Vec3d b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
inline Vec3d Grow(double g) {
    return {g, g, g};
}
inline Vec3d Lo(const Shape& s) {
    return s.center - s.Extents();
}
inline Vec3d Hi(const Shape& s) {
    return s.center + s.Extents();
}
inline bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Overlaps(const Shape& s, const Vec3d& lo, const Vec3d& hi) {
    Vec3d a = Lo(s), b = Hi(s);
    return a.x <= hi.x && lo.x <= b.x && a.y <= hi.y && lo.y <= b.y && a.z <= hi.z && lo.z <= b.z;
}
inline bool IsTriggerPair(const Collider& a, const Collider& b) {
    return a.isTrigger || b.isTrigger;
}
inline bool Same(Vec3d a, Vec3d b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool ShapesEqual(const Shape& a, const Shape& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.half, b.half);
}

}  // namespace engine::physics_detail
