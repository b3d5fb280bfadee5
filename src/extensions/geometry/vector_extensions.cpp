/*
 * Component limits, length limits, plane rotations and projections for the engine's vectors. The
 * rotations work in the x-y plane, and RotateAround reduces to Rotate about the origin. Each
 * projection normalises its base vector and scales it by a dot product, and each rejection
 * subtracts that projection, so the two parts add up to the input apart from rounding.
 */
#include "extensions/geometry/vector_extensions.h"

#include <algorithm>
#include <cmath>

namespace Extensions::VectorExtensions {
namespace {

// The engine's rule for normalising (Vector3::Normalized), for the types that lack it.
constexpr float kNormaliseEpsilon = 1e-5f;

// The threshold keeps a zero or tiny length out of the division and gives the zero vector instead.
engine::Vector2 Normalised(engine::Vector2 v) {
    const float m = v.Magnitude();
    return m > kNormaliseEpsilon ? v / m : engine::Vector2::Zero();
}

engine::Vector4 Normalised(engine::Vector4 v) {
    const float m = v.Magnitude();
    return m > kNormaliseEpsilon ? engine::Vector4(v.x / m, v.y / m, v.z / m, v.w / m)
                                 : engine::Vector4(0, 0, 0, 0);
}

float Dot(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Dot(engine::Vector4 a, engine::Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Needs lo <= hi; the callers here order their limits first.
float Clamp(float value, float lo, float hi) {
    return std::max(lo, std::min(hi, value));
}

}  // namespace

float Atan2(engine::Vector2 vector2) {
    return std::atan2(vector2.y, vector2.x);
}

engine::Vector2 ClampComponents(engine::Vector2 vector, float min, float max) {
    // Sorting the limits lets callers pass them either way: 5 and 1 still mean 1 to 5, so a
    // component of 7 becomes 5.
    const float lo = std::min(min, max), hi = std::max(min, max);
    return {Clamp(vector.x, lo, hi), Clamp(vector.y, lo, hi)};
}

engine::Vector3 ClampComponents(engine::Vector3 vector, float min, float max) {
    const float lo = std::min(min, max), hi = std::max(min, max);
    return {Clamp(vector.x, lo, hi), Clamp(vector.y, lo, hi), Clamp(vector.z, lo, hi)};
}

engine::Vector2 ClampMagnitude(engine::Vector2 vector, float maxMagnitude) {
    // Comparing squares avoids a square root for vectors already short enough. A zero vector never
    // passes the test, so the division by its length is not reached.
    if (vector.SqrMagnitude() > maxMagnitude * maxMagnitude) {
        return vector / vector.Magnitude() * maxMagnitude;
    }
    return vector;
}

engine::Vector3 ClampMagnitude(engine::Vector3 vector, float maxMagnitude) {
    if (vector.SqrMagnitude() > maxMagnitude * maxMagnitude) {
        return vector / vector.Magnitude() * maxMagnitude;
    }
    return vector;
}

engine::Vector2 XY(engine::Vector3 v) {
    return {v.x, v.y};
}
engine::Vector2 XZ(engine::Vector3 v) {
    return {v.x, v.z};
}
engine::Vector2 YZ(engine::Vector3 v) {
    return {v.y, v.z};
}

// Both results read the original x and y, as vector is not modified. (1, 0) turned by 90 degrees
// gives (0, 1), up to rounding.
engine::Vector2 Rotate(engine::Vector2 vector, float angle) {
    const float a = angle * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    return {vector.x * c - vector.y * s, vector.y * c + vector.x * s};
}

engine::Vector2 RotateAround(engine::Vector2 vector, float angleInDeg,
                             engine::Vector2 axisPosition) {
    // Moves the pivot to the origin, turns, and moves back: (2, 1) around (1, 1) by 90 degrees
    // goes through (1, 0) and (0, 1) to (1, 2).
    return Rotate(vector - axisPosition, angleInDeg) + axisPosition;
}

engine::Vector2 Rotate90CW(engine::Vector2 vector) {
    // Swapping components gives an exact quarter turn, without the rounding of sine and cosine.
    return {vector.y, -vector.x};
}
engine::Vector2 Rotate90CCW(engine::Vector2 vector) {
    return {-vector.y, vector.x};
}
engine::Vector2 Perpendicular(engine::Vector2 vector) {
    return Rotate90CCW(vector);
}

engine::Vector2 ProjectTo(engine::Vector2 vector, engine::Vector2 baseVector) {
    // Only the base's direction counts, not its length: (3, 4) onto (2, 0) has n = (1, 0) and a
    // dot product of 3, giving (3, 0).
    const engine::Vector2 n = Normalised(baseVector);
    return n * Dot(vector, n);
}

engine::Vector3 ProjectTo(engine::Vector3 vector, engine::Vector3 baseVector) {
    // The three-float vector has the engine's own Normalized and Dot, so the local helpers are not
    // needed.
    const engine::Vector3 n = baseVector.Normalized();
    return n * engine::Vector3::Dot(vector, n);
}

engine::Vector4 ProjectTo(engine::Vector4 vector, engine::Vector4 baseVector) {
    const engine::Vector4 n = Normalised(baseVector);
    return n * Dot(vector, n);
}

engine::Vector2 RejectTo(engine::Vector2 vector, engine::Vector2 baseVector) {
    // What remains is perpendicular to the base: (3, 4) against (2, 0) leaves (0, 4).
    return vector - ProjectTo(vector, baseVector);
}

engine::Vector3 RejectTo(engine::Vector3 vector, engine::Vector3 baseVector) {
    return vector - ProjectTo(vector, baseVector);
}

engine::Vector4 RejectTo(engine::Vector4 vector, engine::Vector4 baseVector) {
    return vector - ProjectTo(vector, baseVector);
}

}  // namespace Extensions::VectorExtensions
