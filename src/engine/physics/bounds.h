#pragma once
// An axis-aligned box in world space, given by its centre and half sizes.
#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

struct Bounds {
    Vector3 center{};
    Vector3 extents{};  // half the size along each axis, never negative

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    // Points on the surface count as inside.
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& o) const {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
    }
    void Encapsulate(const Bounds& o) {
        Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                           {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
};

}  // namespace engine
