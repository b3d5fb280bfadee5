#pragma once
// An axis-aligned box in world units: its centre and its size along each axis.
#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}
    // The smallest box holding both corners.
    static Bounds FromMinMax(Vector3 a, Vector3 b) {
        Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        return {(lo + hi) * 0.5f, hi - lo};
    }

    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    // Grows to hold the point.
    void Encapsulate(Vector3 point) {
        const Vector3 lo = min(), hi = max();
        *this =
            FromMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                       {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    // Grows to hold the other box.
    void Encapsulate(const Bounds& o) {
        Encapsulate(o.min());
        Encapsulate(o.max());
    }
    // Grows the size by the amount along every axis.
    void Expand(float amount) { size += Vector3{amount, amount, amount}; }
    // Points on the surface count as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Boxes that only touch count as intersecting.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
