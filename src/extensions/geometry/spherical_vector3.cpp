/*
 * Converts between Cartesian and spherical coordinates; the overloads that return a value wrap the
 * ones that fill output parameters.
 */
#include "extensions/geometry/spherical_vector3.h"

#include <cmath>
#include <limits>

namespace Extensions {

void SphericalVector3::SphericalToCartesian(float radius, float azimuth, float inclination,
                                            engine::Vector3& outCartesian) {
    // The length of the point's projection onto the x-z plane, which the azimuth then splits into
    // x and z.
    const float a = std::cos(inclination) * radius;
    outCartesian.x = a * std::cos(azimuth);
    outCartesian.y = std::sin(inclination) * radius;
    outCartesian.z = a * std::sin(azimuth);
}

engine::Vector3 SphericalVector3::ToCartesian() const {
    engine::Vector3 out;
    SphericalToCartesian(radius, azimuthAngle, inclinationAngle, out);
    return out;
}

void SphericalVector3::CartesianToSpherical(engine::Vector3 cartCoords, float& outRadius,
                                            float& outAzimuth, float& outInclination) {
    // Changes only the by-value copy. With x and z both 0 the quotient is 0, so a point on the y
    // axis gets azimuth 0.
    if (cartCoords.x == 0) cartCoords.x = std::numeric_limits<float>::denorm_min();
    outRadius = std::sqrt(cartCoords.x * cartCoords.x + cartCoords.y * cartCoords.y +
                          cartCoords.z * cartCoords.z);
    outAzimuth = std::atan(cartCoords.z / cartCoords.x);
    // atan covers only the half with positive x; the other half is pi further on. For x = -1, z =
    // 1 it gives -pi/4, corrected to 3pi/4.
    if (cartCoords.x < 0) outAzimuth += 3.1415927f;
    outInclination = std::asin(cartCoords.y / outRadius);
}

SphericalVector3 SphericalVector3::CartesianToSpherical(engine::Vector3 cartCoords) {
    SphericalVector3 out;
    CartesianToSpherical(cartCoords, out.radius, out.azimuthAngle, out.inclinationAngle);
    return out;
}

}  // namespace Extensions
