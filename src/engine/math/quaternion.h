/*
 * Builds rotations from an axis and angle or from Euler angles, combines them by multiplication
 * and applies them to vectors. The formulas assume unit length, and nothing here renormalises, so
 * long chains of products can drift.
 */
#pragma once
// Unit quaternions for rotations; Euler angles are in degrees, applied z, then x, then y.
#include <cmath>

#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // The right-hand rotation acts first: (a * b) * v equals a * (b * v), so swapping the factors
    // generally changes the result.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(u x v) + 2(u x (u x v)), u the vector part.
        Vector3 u{x, y, z};
        // Holding 2(u x v) once serves both remaining terms.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;

    // The conjugate, which equals the inverse only at unit length.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        // Half the angle in radians: 90 degrees gives about 0.785, so s and w are both about
        // 0.707.
        float half = degrees * 3.14159265358979f / 360.0f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
               AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Degrees in [0, 360), the inverse of Euler for the usual ranges.
    Vector3 EulerAngles() const;
};

inline Vector3 Quaternion::EulerAngles() const {
    constexpr float rad = 57.29577951308232f;
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinx = sinx > 1 ? 1 : (sinx < -1 ? -1 : sinx);
    float ex = std::asin(sinx);
    float ey, ez;
    // Within about 0.8 degrees of x = 90 or -90, y and z turn about nearly the same axis, so the
    // whole turn goes to y and z becomes 0.
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign, so -30 becomes 330.
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex * rad), wrap(ey * rad), wrap(ez * rad)};
}

}  // namespace engine
