#pragma once
// A point of space in spherical form. The azimuth turns from the x axis toward the z axis; the
// inclination rises from the x-z plane toward the y axis; angles in radians.
#include "engine/math/vector.h"

namespace Extensions {

struct SphericalVector3 {
    float azimuthAngle = 0;
    float inclinationAngle = 0;
    float radius = 0;

    constexpr SphericalVector3() = default;
    constexpr SphericalVector3(float azimuthAngle_, float inclinationAngle_, float radius_)
        : azimuthAngle(azimuthAngle_), inclinationAngle(inclinationAngle_), radius(radius_) {}

    // x = cos(inclination) r cos(azimuth), y = sin(inclination) r, z = cos(inclination) r
    // sin(azimuth).
    static void SphericalToCartesian(float radius, float azimuth, float inclination,
                                     engine::Vector3& outCartesian);
    engine::Vector3 ToCartesian() const;

    // An x of exactly 0 is taken as the smallest positive float so that z / x is defined; the
    // origin gives a radius of 0 and a not-a-number inclination.
    static void CartesianToSpherical(engine::Vector3 cartCoords, float& outRadius,
                                     float& outAzimuth, float& outInclination);
    static SphericalVector3 CartesianToSpherical(engine::Vector3 cartCoords);
};

}  // namespace Extensions
