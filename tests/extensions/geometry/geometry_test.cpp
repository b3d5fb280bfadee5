/*
 * Checks polar and spherical coordinates against their Cartesian vectors, then the vector helpers
 * for rotation, projection, clamping and component picking. Stored angles are in radians, whereas
 * Rotate and RotateAround take degrees. Polar azimuths are folded into one half-open turn on
 * construction, but spherical azimuths are not. Results that pass through trigonometry or
 * normalisation are mostly compared within a tolerance, and plain component arithmetic exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "extensions/geometry/polar_vector2.h"
#include "extensions/geometry/spherical_vector3.h"
#include "extensions/geometry/vector_extensions.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Extensions::PolarVector2;
using Extensions::SphericalVector3;
namespace VE = Extensions::VectorExtensions;

// As a float this is slightly larger than the true pi, which matters for the range checks at the
// ends of the azimuth range.
constexpr float kPi = 3.1415927f;
constexpr float kTol = 1e-5f;

// The type of the first argument picks the overload, so expected values can be written as plain
// brace lists.
void ExpectNear(Vector2 actual, Vector2 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

struct AzimuthCase {
    float given;
    float expected;
};

TEST(PolarVector2Test, ConstructorFoldsAzimuthIntoHalfOpenRange) {
    // Whole turns are added or removed until the angle lies in [-pi, pi): 3pi/2 - 2pi = -pi/2. The
    // upper end is excluded, so pi itself becomes -pi.
    const AzimuthCase cases[] = {
        {3 * kPi / 2, -kPi / 2},
        {kPi, -kPi},
        {-kPi, -kPi},
        {kPi / 2, kPi / 2},
        {-3 * kPi / 2, kPi / 2},
        {7.0f, 7.0f - 2 * kPi},
        {-7.0f, -7.0f + 2 * kPi},
        {1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        PolarVector2 p(2, c.given);
        EXPECT_EQ(p.radius, 2) << c.given;
        EXPECT_NEAR(p.azimuth, c.expected, 2e-6f) << c.given;
        // The tolerance above would accept a value just outside the range, so both ends are also
        // checked strictly.
        EXPECT_GE(p.azimuth, -kPi) << c.given;
        EXPECT_LT(p.azimuth, kPi) << c.given;
    }
}

TEST(PolarVector2Test, RadiusIsKeptAsGiven) {
    // A negative radius is not turned into a positive one with the azimuth moved by half a turn.
    EXPECT_EQ(PolarVector2(-3, 0).radius, -3);
    EXPECT_EQ(PolarVector2(0, 1).radius, 0);
}

TEST(PolarVector2Test, ConstantsComeThroughTheNormalisation) {
    EXPECT_EQ(PolarVector2::Right.radius, 1);
    // The single-precision fold leaves a tiny negative azimuth for 0.
    EXPECT_LT(PolarVector2::Right.azimuth, 0);
    // The offset is about one float step at the size of pi (2^-22). The tolerance is smaller than
    // the offset, so an exact 0 would fail here.
    EXPECT_NEAR(PolarVector2::Right.azimuth, -2.4e-7f, 1e-7f);
    EXPECT_FLOAT_EQ(PolarVector2::Left.azimuth, -kPi);
    EXPECT_NEAR(PolarVector2::Up.azimuth, kPi / 2, 1e-6f);
    EXPECT_NEAR(PolarVector2::Down.azimuth, -kPi / 2, 1e-6f);
    EXPECT_EQ(PolarVector2::Zero.radius, 0);
    EXPECT_NEAR(PolarVector2::Zero.azimuth, 0, 1e-6f);
}

TEST(PolarVector2Test, CartesianConversionsBothWays) {
    ExpectNear(PolarVector2::PolarToCartesian(PolarVector2(2, kPi / 2)), {0, 2});
    Vector2 viaConversion = PolarVector2(2, kPi / 2);
    ExpectNear(viaConversion, {0, 2});

    // This direction has angle pi, which the fold turns into -pi.
    PolarVector2 left = PolarVector2::CartesianToPolar({-1, 0});
    EXPECT_FLOAT_EQ(left.radius, 1);
    EXPECT_FLOAT_EQ(left.azimuth, -kPi);

    // One point from each quadrant plus the origin. At the origin the radius is 0, so the azimuth
    // has no influence on the way back.
    const Vector2 points[] = {{3, 4}, {-2, 5}, {-1, -1}, {0.5f, -7}, {0, 0}};
    for (Vector2 v : points) {
        PolarVector2 p = v;  // conversion from a two-float vector
        EXPECT_FLOAT_EQ(p.radius, v.Magnitude());
        ExpectNear(static_cast<Vector2>(p), v, 1e-5f);
    }
}

TEST(SphericalVector3Test, CartesianToSphericalCases) {
    struct Case {
        Vector3 v;
        float radius, azimuth, inclination;
    };
    // The azimuth is the arctangent of z / x and the inclination the arcsine of y / radius. With x
    // replaced by a tiny number, 5 / x is huge and its arctangent is pi/2. Adding pi for negative
    // x keeps opposite directions apart, and the sum is not folded: (-2, 0, 0) gives pi, where the
    // polar type gives -pi.
    const Case cases[] = {
        {{0, 0, 5}, 5, kPi / 2, 0},  // x of 0 is replaced by the smallest float
        {{0, 3, 0}, 3, 0, kPi / 2},   {{2, 0, 0}, 2, 0, 0},
        {{-2, 0, 0}, 2, kPi, 0},  // x < 0 adds pi
        {{0, 0, -5}, 5, -kPi / 2, 0}, {{0, -4, 0}, 4, 0, -kPi / 2},
    };
    for (const auto& c : cases) {
        float r = 0, a = 0, i = 0;
        SphericalVector3::CartesianToSpherical(c.v, r, a, i);
        EXPECT_NEAR(r, c.radius, kTol);
        EXPECT_NEAR(a, c.azimuth, kTol);
        EXPECT_NEAR(i, c.inclination, kTol);
        // The overload returning an object must agree exactly with the one filling separate
        // values.
        SphericalVector3 s = SphericalVector3::CartesianToSpherical(c.v);
        EXPECT_EQ(s.radius, r);
        EXPECT_EQ(s.azimuthAngle, a);
        EXPECT_EQ(s.inclinationAngle, i);
    }
}

TEST(SphericalVector3Test, RoundTripGivesTheStartingVector) {
    const Vector3 points[] = {{1, 2, 3}, {-4, 1, 2}, {-1, -2, -3},
                              {0, 2, 7}, {5, -5, 0}, {0.1f, 0, -0.2f}};
    for (Vector3 v : points) {
        SphericalVector3 s = SphericalVector3::CartesianToSpherical(v);
        // Float error grows with the length of the vector, so the tolerance does too; the added 1
        // keeps it from vanishing for short vectors.
        ExpectNear(s.ToCartesian(), v, 1e-5f * (1 + v.Magnitude()));
    }
}

TEST(SphericalVector3Test, SphericalToCartesianFormula) {
    Vector3 out;
    // The arguments are radius, azimuth, inclination, unlike the constructor, which takes the
    // radius last. With inclination 0 and azimuth pi/2 the whole length falls on z; inclination
    // pi/2 puts it on y.
    SphericalVector3::SphericalToCartesian(2, kPi / 2, 0, out);
    ExpectNear(out, {0, 0, 2});
    SphericalVector3::SphericalToCartesian(2, 0, kPi / 2, out);
    ExpectNear(out, {0, 2, 0});
    SphericalVector3 s(kPi, 0, 3);  // azimuth, inclination, radius
    ExpectNear(s.ToCartesian(), {-3, 0, 0});
}

TEST(SphericalVector3Test, OriginGivesZeroRadiusAndNoInclination) {
    SphericalVector3 s = SphericalVector3::CartesianToSpherical({0, 0, 0});
    EXPECT_EQ(s.radius, 0);
    // The inclination divides y by the radius, and 0 / 0 is NaN. Code that uses the angles must
    // check for a zero radius first.
    EXPECT_TRUE(std::isnan(s.inclinationAngle));
}

TEST(VectorExtensionsTest, RotationsAndPerpendiculars) {
    // Positive angles turn counterclockwise.
    ExpectNear(VE::Rotate({1, 0}, 90), {0, 1});
    ExpectNear(VE::Rotate({1, 0}, -90), {0, -1});
    ExpectNear(VE::Rotate({2, 3}, 180), {-2, -3});
    ExpectNear(VE::Rotate({1, 1}, 0), {1, 1});
    // The offset from the pivot is (1, 0); turned by 90 degrees it is (0, 1), and adding the pivot
    // back gives (1, 2).
    ExpectNear(VE::RotateAround({2, 1}, 90, {1, 1}), {1, 2});
    // Quarter turns swap the components and negate one, without trigonometry, so exact comparison
    // holds.
    EXPECT_EQ(VE::Rotate90CW({1, 0}), Vector2(0, -1));
    EXPECT_EQ(VE::Rotate90CW({2, 3}), Vector2(3, -2));
    EXPECT_EQ(VE::Rotate90CCW({2, 3}), Vector2(-3, 2));
    EXPECT_EQ(VE::Perpendicular({2, 3}), Vector2(-3, 2));
    // This angle is not folded, so it stays at +pi, unlike the polar azimuth of the same vector.
    EXPECT_FLOAT_EQ(VE::Atan2({-1, 0}), kPi);
    EXPECT_FLOAT_EQ(VE::Atan2({0, 2}), kPi / 2);
}

TEST(VectorExtensionsTest, ProjectionAndRejection) {
    // Only the direction of the base counts, not its length: (2, 3) along (1, 0) gives 2.
    EXPECT_EQ(VE::ProjectTo(Vector2{2, 3}, Vector2{5, 0}), Vector2(2, 0));
    EXPECT_EQ(VE::RejectTo(Vector2{2, 3}, Vector2{5, 0}), Vector2(0, 3));
    // A base pointing the opposite way gives the same projection: the dot product with (0, 0, -1)
    // is -3, and -3 * (0, 0, -1) = (0, 0, 3).
    ExpectNear(VE::ProjectTo(Vector3{1, 2, 3}, Vector3{0, 0, -2}), {0, 0, 3});
    ExpectNear(VE::RejectTo(Vector3{1, 2, 3}, Vector3{0, 0, -2}), {1, 2, 0});
    const Vector4 p = VE::ProjectTo(Vector4{1, 2, 3, 4}, Vector4{0, 0, 0, 9});
    EXPECT_NEAR(p.w, 4, kTol);
    EXPECT_NEAR(p.x, 0, kTol);
    const Vector4 r = VE::RejectTo(Vector4{1, 2, 3, 4}, Vector4{0, 0, 0, 9});
    EXPECT_NEAR(r.x, 1, kTol);
    EXPECT_NEAR(r.w, 0, kTol);
    // A zero base normalises to zero: nothing projects, everything is rejection.
    EXPECT_EQ(VE::ProjectTo(Vector2{2, 3}, Vector2{0, 0}), Vector2(0, 0));
    EXPECT_EQ(VE::RejectTo(Vector3{2, 3, 4}, Vector3{0, 0, 0}), Vector3(2, 3, 4));
    EXPECT_EQ(VE::RejectTo(Vector4{2, 3, 4, 5}, Vector4{0, 0, 0, 0}), Vector4(2, 3, 4, 5));
}

TEST(VectorExtensionsTest, ClampComponentsAcceptsBoundsInEitherOrder) {
    // The larger bound is given first here and last in the next check, with the same result.
    EXPECT_EQ(VE::ClampComponents(Vector2{5, -5}, 1, -1), Vector2(1, -1));
    EXPECT_EQ(VE::ClampComponents(Vector2{5, -5}, -1, 1), Vector2(1, -1));
    EXPECT_EQ(VE::ClampComponents(Vector2{0.5f, -0.25f}, -1, 1), Vector2(0.5f, -0.25f));
    EXPECT_EQ(VE::ClampComponents(Vector3{5, -5, 0.5f}, 2, 0), Vector3(2, 0, 0.5f));
}

TEST(VectorExtensionsTest, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 5, so a limit of 2.5 halves both components. A length equal to the limit,
    // checked next, leaves the vector exactly as it was.
    ExpectNear(VE::ClampMagnitude(Vector2{3, 4}, 2.5f), {1.5f, 2});
    EXPECT_EQ(VE::ClampMagnitude(Vector2{3, 4}, 5), Vector2(3, 4));
    EXPECT_EQ(VE::ClampMagnitude(Vector2{3, 4}, 6), Vector2(3, 4));
    ExpectNear(VE::ClampMagnitude(Vector3{0, 0, -10}, 1), {0, 0, -1});
    EXPECT_EQ(VE::ClampMagnitude(Vector3{1, 0, 0}, 2), Vector3(1, 0, 0));
}

TEST(VectorExtensionsTest, Swizzles) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VE::XY(v), Vector2(1, 2));
    EXPECT_EQ(VE::XZ(v), Vector2(1, 3));
    EXPECT_EQ(VE::YZ(v), Vector2(2, 3));
}

}  // namespace
