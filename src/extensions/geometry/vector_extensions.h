#pragma once
// Operations on the engine's two-, three- and four-float vectors, in single precision. Angles
// are in degrees where the name or parameter says so, radians otherwise.
#include "engine/math/vector.h"

namespace Extensions::VectorExtensions {

// atan2(y, x) in radians.
float Atan2(engine::Vector2 vector2);

// Every component limited to the closed range between min and max, given in either order.
engine::Vector2 ClampComponents(engine::Vector2 vector, float min, float max);
engine::Vector3 ClampComponents(engine::Vector3 vector, float min, float max);

// Shortened to maxMagnitude when longer; unchanged otherwise.
engine::Vector2 ClampMagnitude(engine::Vector2 vector, float maxMagnitude);
engine::Vector3 ClampMagnitude(engine::Vector3 vector, float maxMagnitude);

engine::Vector2 XY(engine::Vector3 v);
engine::Vector2 XZ(engine::Vector3 v);
engine::Vector2 YZ(engine::Vector3 v);

// Turned counter-clockwise by angle degrees (converted with 0.017453292).
engine::Vector2 Rotate(engine::Vector2 vector, float angle);
// Turned counter-clockwise by angleInDeg around axisPosition.
engine::Vector2 RotateAround(engine::Vector2 vector, float angleInDeg,
                             engine::Vector2 axisPosition);
// (y, -x).
engine::Vector2 Rotate90CW(engine::Vector2 vector);
// (-y, x).
engine::Vector2 Rotate90CCW(engine::Vector2 vector);
// (-y, x), as Rotate90CCW.
engine::Vector2 Perpendicular(engine::Vector2 vector);

// n * dot(vector, n) with n the base vector normalised. A base vector too short to normalise
// (length 1e-5 or less) normalises to zero, as the engine's vectors do, so the projection is zero
// and the rejection is the vector itself.
engine::Vector2 ProjectTo(engine::Vector2 vector, engine::Vector2 baseVector);
engine::Vector3 ProjectTo(engine::Vector3 vector, engine::Vector3 baseVector);
engine::Vector4 ProjectTo(engine::Vector4 vector, engine::Vector4 baseVector);
// vector - ProjectTo(vector, baseVector).
engine::Vector2 RejectTo(engine::Vector2 vector, engine::Vector2 baseVector);
engine::Vector3 RejectTo(engine::Vector3 vector, engine::Vector3 baseVector);
engine::Vector4 RejectTo(engine::Vector4 vector, engine::Vector4 baseVector);

}  // namespace Extensions::VectorExtensions
