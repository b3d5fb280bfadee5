#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

double Vec3d::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Vec3d Lo(const Shape& s) {
    return s.center - s.half;
}
Vec3d Hi(const Shape& s) {
    return s.center + s.half;
}
Vec3d Axis(int i) {
    return {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0};
}
double Sign(double v) {
    return v < 0 ? -1.0 : 1.0;
}

// Entry fraction of the segment p + t·d (t in 0..1) into the box lo..hi; 0 when p is inside.
std::optional<double> SegmentBox(Vec3d p, Vec3d d, Vec3d lo, Vec3d hi) {
    double enter = -kInf, exit = kInf;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (p[i] < lo[i] || p[i] > hi[i]) return std::nullopt;
            continue;
        }
        double t1 = (lo[i] - p[i]) / d[i];
        double t2 = (hi[i] - p[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return std::nullopt;
    }
    if (exit < 0 || enter > 1) return std::nullopt;
    return std::max(enter, 0.0);
}

// Entry fraction of the segment into the sphere; 0 when p is inside.
std::optional<double> SegmentSphere(Vec3d p, Vec3d d, Vec3d c, double r) {
    Vec3d m = p - c;
    double cc = Vec3d::Dot(m, m) - r * r;
    if (cc <= 0) return 0.0;
    double a = Vec3d::Dot(d, d);
    double b = Vec3d::Dot(m, d);
    if (a == 0 || b >= 0) return std::nullopt;  // not moving, or moving away
    double disc = b * b - a * cc;
    if (disc < 0) return std::nullopt;
    double t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return std::nullopt;
    return std::max(t, 0.0);
}

// Entry into the side of a cylinder of radius r around the axis-parallel edge from corner lo
// along axis k to coordinate hiK. Entries through its end discs are left out: a disc lies inside
// the corner sphere there, which the caller tests as well.
std::optional<double> SegmentEdgeCylinder(Vec3d p, Vec3d d, Vec3d corner, int k, double hiK,
                                          double r) {
    int i = (k + 1) % 3, j = (k + 2) % 3;
    double pu = p[i] - corner[i], pv = p[j] - corner[j];
    double du = d[i], dv = d[j];
    double a = du * du + dv * dv;
    if (a == 0) return std::nullopt;
    double b = pu * du + pv * dv;
    double cc = pu * pu + pv * pv - r * r;
    if (cc <= 0 || b >= 0) return std::nullopt;
    double disc = b * b - a * cc;
    if (disc < 0) return std::nullopt;
    double t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return std::nullopt;
    double along = p[k] + d[k] * t;
    if (along < corner[k] || along > hiK) return std::nullopt;
    return t;
}

// The segment against the box lo..hi grown by r with rounded edges and corners (the set of
// points within r of the box).
std::optional<double> SegmentRoundedBox(Vec3d p, Vec3d d, Vec3d lo, Vec3d hi, double r) {
    Vec3d grow{r, r, r};
    auto outer = SegmentBox(p, d, lo - grow, hi + grow);
    if (!outer) return std::nullopt;
    Vec3d q = p + d * *outer;
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        if (q[i] < lo[i] || q[i] > hi[i]) ++outside;
    }
    if (outside <= 1) return outer;  // entered through a flat face: exact
    // Near an edge or corner: the earliest entry into the pieces of the rounded box.
    double best = kInf;
    auto take = [&](std::optional<double> t) {
        if (t && *t < best) best = *t;
    };
    for (int i = 0; i < 3; ++i) {
        Vec3d l = lo, h = hi;
        l.at(i) -= r;
        h.at(i) += r;
        take(SegmentBox(p, d, l, h));
    }
    for (int k = 0; k < 3; ++k) {
        int i = (k + 1) % 3, j = (k + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            Vec3d c = lo;
            c.at(i) = (corner & 1) ? hi[i] : lo[i];
            c.at(j) = (corner & 2) ? hi[j] : lo[j];
            take(SegmentEdgeCylinder(p, d, c, k, hi[k], r));
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        Vec3d c{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        take(SegmentSphere(p, d, c, r));
    }
    if (best == kInf) return std::nullopt;
    return best;
}

Separation SphereSphere(const Shape& a, const Shape& b) {
    Separation s;
    Vec3d diff = a.center - b.center;
    double len = diff.Length();
    if (len > 0) s.normal = diff * (1.0 / len);
    s.distance = len - a.radius - b.radius;
    Vec3d pa = a.center - s.normal * a.radius;
    Vec3d pb = b.center + s.normal * b.radius;
    s.point = (pa + pb) * 0.5;
    return s;
}

Separation SphereBox(const Shape& a, const Shape& b) {
    Separation s;
    Vec3d lo = Lo(b), hi = Hi(b);
    Vec3d q{std::clamp(a.center.x, lo.x, hi.x), std::clamp(a.center.y, lo.y, hi.y),
            std::clamp(a.center.z, lo.z, hi.z)};
    Vec3d diff = a.center - q;
    double len = diff.Length();
    Vec3d onBox = q;
    if (len > 0) {
        s.normal = diff * (1.0 / len);
        s.distance = len - a.radius;
    } else {
        // The centre is inside: push out through the nearest face.
        int axis = 0;
        double depth = kInf;
        for (int i = 0; i < 3; ++i) {
            double di = b.half[i] - std::abs(a.center[i] - b.center[i]);
            if (di < depth) {
                depth = di;
                axis = i;
            }
        }
        double sign = Sign(a.center[axis] - b.center[axis]);
        s.normal = Axis(axis) * sign;
        s.distance = -(depth + a.radius);
        onBox.at(axis) = b.center[axis] + sign * b.half[axis];
    }
    Vec3d pa = a.center - s.normal * a.radius;
    s.point = (pa + onBox) * 0.5;
    return s;
}

Separation BoxBox(const Shape& a, const Shape& b) {
    Separation s;
    Vec3d dc = a.center - b.center;
    Vec3d gap;
    bool apart = false;
    for (int i = 0; i < 3; ++i) {
        gap.at(i) = std::abs(dc[i]) - (a.half[i] + b.half[i]);
        if (gap[i] > 0) apart = true;
    }
    if (apart) {
        Vec3d n;
        for (int i = 0; i < 3; ++i) n.at(i) = gap[i] > 0 ? Sign(dc[i]) * gap[i] : 0;
        s.distance = n.Length();
        s.normal = n * (1.0 / s.distance);
    } else {
        int axis = 0;
        for (int i = 1; i < 3; ++i) {
            if (gap[i] > gap[axis]) axis = i;
        }
        s.distance = gap[axis];
        s.normal = Axis(axis) * Sign(dc[axis]);
    }
    Vec3d la = Lo(a), ha = Hi(a), lb = Lo(b), hb = Hi(b);
    for (int i = 0; i < 3; ++i)
        s.point.at(i) = (std::max(la[i], lb[i]) + std::min(ha[i], hb[i])) * 0.5;
    return s;
}

}  // namespace

Separation Separate(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
    if (a.kind == K::Sphere) return SphereBox(a, b);
    if (b.kind == K::Sphere) {
        Separation s = SphereBox(b, a);
        s.normal = -s.normal;
        return s;
    }
    return BoxBox(a, b);
}

std::optional<double> SweepTime(const Shape& a, Vec3d d, const Shape& b, double margin) {
    using K = Shape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        return SegmentSphere(a.center, d, b.center, a.radius + b.radius + margin);
    }
    if (a.kind == K::Sphere) return SegmentRoundedBox(a.center, d, Lo(b), Hi(b), a.radius + margin);
    // A moving box against a sphere is the sphere moving the other way against the box.
    if (b.kind == K::Sphere)
        return SegmentRoundedBox(b.center, -d, Lo(a), Hi(a), b.radius + margin);
    Vec3d grow = a.half + Vec3d{margin, margin, margin};
    return SegmentBox(a.center, d, Lo(b) - grow, Hi(b) + grow);
}

std::optional<RayHit> Raycast(Vec3d origin, Vec3d direction, double maxDistance, const Shape& s) {
    if (s.kind == Shape::Kind::Sphere) {
        Vec3d m = origin - s.center;
        double c = Vec3d::Dot(m, m) - s.radius * s.radius;
        if (c < 0) return std::nullopt;
        double b = Vec3d::Dot(m, direction);
        if (b > 0) return std::nullopt;
        double disc = b * b - c;
        if (disc < 0) return std::nullopt;
        double t = std::max(-b - std::sqrt(disc), 0.0);
        if (t > maxDistance) return std::nullopt;
        Vec3d n = origin + direction * t - s.center;
        double len = n.Length();
        return RayHit{t, len > 0 ? n * (1.0 / len) : -direction};
    }
    Vec3d lo = Lo(s), hi = Hi(s);
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (origin[i] <= lo[i] || origin[i] >= hi[i]) inside = false;
    }
    if (inside) return std::nullopt;
    double enter = -kInf, exit = kInf;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (direction[i] == 0) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        double t1 = (lo[i] - origin[i]) / direction[i];
        double t2 = (hi[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::min(exit, t2);
    }
    // A negative entry means the origin lies on the surface and the ray leaves it.
    if (enterAxis < 0 || enter < 0 || enter > exit || enter > maxDistance) return std::nullopt;
    Vec3d n = Axis(enterAxis) * (direction[enterAxis] > 0 ? -1.0 : 1.0);
    return RayHit{enter, n};
}

}  // namespace engine::physics
