#pragma once
// A point of the plane in polar form: a radius and an azimuth in radians, kept in [-pi, pi).
#include "engine/math/vector.h"

namespace Extensions {

struct PolarVector2 {
    float radius = 0;
    float azimuth = 0;

    // The zero value as the platform leaves it, not normalised.
    constexpr PolarVector2() = default;
    // Keeps the radius as given and folds the azimuth into [-pi, pi) in single precision.
    PolarVector2(float radius, float azimuth);
    // From a Cartesian vector, as CartesianToPolar.
    PolarVector2(engine::Vector2 cartesian);  // NOLINT(google-explicit-constructor)
    // To a Cartesian vector, as PolarToCartesian.
    operator engine::Vector2() const;  // NOLINT(google-explicit-constructor)

    static PolarVector2 CartesianToPolar(engine::Vector2 a);
    static engine::Vector2 PolarToCartesian(PolarVector2 a);

    // Built through the normalising constructor, so Right's azimuth is about -2.4e-7 and Left's
    // is -pi.
    static const PolarVector2 Up;
    static const PolarVector2 Down;
    static const PolarVector2 Left;
    static const PolarVector2 Right;
    static const PolarVector2 Zero;

    // The single-precision constants of the normalisation.
    static constexpr float kPi = 3.1415927f;
    static constexpr float kTwoPi = 6.2831855f;
};

}  // namespace Extensions
