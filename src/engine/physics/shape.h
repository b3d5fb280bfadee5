#pragma once
// The narrow phase: world-space shapes of colliders and the exact distance, sweep and ray tests
// between them. Computed in double precision so that a stop a skin width short of a surface
// stays a gap far from the shaft's origin too. Boxes are axis-aligned here: a collider turns its
// (possibly rotated) box into the axis-aligned box that encloses it.
#include <optional>

#include "engine/math/vector.h"

namespace engine::physics {

struct Vec3d {
    double x = 0, y = 0, z = 0;
    constexpr Vec3d() = default;
    constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vec3d(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vec3d operator+(Vec3d o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3d operator-(Vec3d o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3d operator-() const { return {-x, -y, -z}; }
    constexpr Vec3d operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& at(int i) { return i == 0 ? x : (i == 1 ? y : z); }
    static constexpr double Dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    double Length() const;
    Vector3 ToFloat() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
};

struct Shape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Sphere;
    Vec3d center;
    Vec3d half;         // box: half sizes along the world axes
    double radius = 0;  // sphere

    static Shape Sphere(Vec3d c, double r) { return {Kind::Sphere, c, {r, r, r}, r}; }
    static Shape Box(Vec3d c, Vec3d h) { return {Kind::Box, c, h, 0}; }
    // Half sizes of the enclosing axis-aligned box (for a sphere: the radius on every axis).
    Vec3d Extents() const { return half; }
    Shape Moved(Vec3d d) const {
        Shape s = *this;
        s.center = s.center + d;
        return s;
    }
};

// How far apart two shapes are: distance > 0 is a gap, < 0 a penetration depth. The normal is
// a unit vector from b towards a; point lies midway between the two surfaces.
struct Separation {
    double distance = 0;
    Vec3d normal{0, 1, 0};
    Vec3d point;
};
Separation Separate(const Shape& a, const Shape& b);

// The earliest fraction t of the move d (0..1) at which a, moved by t·d, comes within margin of
// b; none when it never does. Expects a to start farther than margin from b.
std::optional<double> SweepTime(const Shape& a, Vec3d d, const Shape& b, double margin);

// A ray from origin along the unit direction entering the shape within maxDistance: the distance
// and the surface normal there. A ray that starts inside the shape does not hit it.
struct RayHit {
    double distance = 0;
    Vec3d normal;
};
std::optional<RayHit> Raycast(Vec3d origin, Vec3d direction, double maxDistance, const Shape& s);

}  // namespace engine::physics
