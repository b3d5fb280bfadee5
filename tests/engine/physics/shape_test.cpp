// The narrow phase: separations and sweeps between spheres and boxes, rays.
#include "engine/physics/shape.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::physics;

namespace {
Shape UnitBox() {
    return Shape::Box({0, 0, 0}, {1, 1, 1});
}  // spans -1..1
}  // namespace

TEST(ShapeTest, SeparationOfEachPairOfKinds) {
    Separation s = Separate(Shape::Sphere({0, 3, 0}, 1), UnitBox());
    EXPECT_DOUBLE_EQ(s.distance, 1);
    EXPECT_DOUBLE_EQ(s.normal.y, 1);
    EXPECT_DOUBLE_EQ(s.point.y, 1.5);
    // A centre inside the box leaves by the nearest face.
    s = Separate(Shape::Sphere({0.8, 0.1, 0}, 0.5), UnitBox());
    EXPECT_NEAR(s.distance, -0.7, 1e-12);
    EXPECT_DOUBLE_EQ(s.normal.x, 1);
    // Box against sphere: the normal still points from b towards a.
    s = Separate(UnitBox(), Shape::Sphere({0, 3, 0}, 1));
    EXPECT_DOUBLE_EQ(s.normal.y, -1);
    s = Separate(Shape::Sphere({3, 4, 0}, 1), Shape::Sphere({0, 0, 0}, 2));
    EXPECT_DOUBLE_EQ(s.distance, 2);
    EXPECT_DOUBLE_EQ(s.normal.x, 0.6);
    // Boxes apart on two axes are as far apart as their nearest corners.
    s = Separate(Shape::Box({5, 6, 0}, {1, 1, 1}), UnitBox());
    EXPECT_DOUBLE_EQ(s.distance, 5);
    EXPECT_DOUBLE_EQ(s.normal.x, 0.6);
    s = Separate(Shape::Box({1.5, 0.2, 0}, {1, 1, 1}), UnitBox());
    EXPECT_DOUBLE_EQ(s.distance, -0.5);
    EXPECT_DOUBLE_EQ(s.normal.x, 1);
}

TEST(ShapeTest, SphereSweepsMeetFacesEdgesAndCorners) {
    // Face: exact along the axis.
    auto t = SweepTime(Shape::Sphere({0, 5, 0}, 1), {0, -10, 0}, UnitBox(), 0);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 0.3, 1e-12);
    // Skimming the top edge (y = 1, x = -1) at a height of 1.6: touches when 0.8 short of it.
    t = SweepTime(Shape::Sphere({-5, 1.6, 0}, 1), {10, 0, 0}, UnitBox(), 0);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 0.32, 1e-12);
    // Passing the edge of the grown box but outside the rounded one: no contact.
    EXPECT_FALSE(SweepTime(Shape::Sphere({-5, 1.8, 1.8}, 1), {10, 0, 0}, UnitBox(), 0));
    // Towards a corner along the diagonal.
    t = SweepTime(Shape::Sphere({4, 4, 4}, 1), {-6, -6, -6}, UnitBox(), 0);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, (3 - 1 / std::sqrt(3.0)) / 6, 1e-12);
    // A margin stops it that much earlier on a face.
    t = SweepTime(Shape::Sphere({0, 5, 0}, 1), {0, -10, 0}, UnitBox(), 0.5);
    EXPECT_NEAR(*t, 0.25, 1e-12);
    // Too short, or moving away: none.
    EXPECT_FALSE(SweepTime(Shape::Sphere({0, 5, 0}, 1), {0, -2, 0}, UnitBox(), 0));
    EXPECT_FALSE(SweepTime(Shape::Sphere({0, 5, 0}, 1), {0, 10, 0}, UnitBox(), 0));
}

TEST(ShapeTest, OtherSweeps) {
    auto t = SweepTime(Shape::Sphere({-10, 0, 0}, 1), {20, 0, 0}, Shape::Sphere({0, 1, 0}, 1), 0);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, (10 - std::sqrt(3.0)) / 20, 1e-12);
    t = SweepTime(Shape::Box({0, 5, 0}, {0.5, 0.5, 0.5}), {0, -10, 0}, UnitBox(), 0);
    EXPECT_NEAR(*t, 0.35, 1e-12);
    // A moving box meets a sphere as the sphere would meet it moving the other way.
    t = SweepTime(UnitBox(), {10, 0, 0}, Shape::Sphere({5, 1.6, 0}, 1), 0);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 0.32, 1e-12);
}

TEST(ShapeTest, RaysEnterShapesFromOutsideOnly) {
    auto hit = Raycast({0, 5, 0}, {0, -1, 0}, 10, Shape::Sphere({0, 0, 0}, 2));
    ASSERT_TRUE(hit);
    EXPECT_DOUBLE_EQ(hit->distance, 3);
    EXPECT_DOUBLE_EQ(hit->normal.y, 1);
    EXPECT_FALSE(Raycast({0, 5, 0}, {0, -1, 0}, 2.9, Shape::Sphere({0, 0, 0}, 2)));
    EXPECT_FALSE(Raycast({0, 0.5, 0}, {0, -1, 0}, 10, Shape::Sphere({0, 0, 0}, 2)));
    EXPECT_FALSE(Raycast({0, 5, 0}, {0, 1, 0}, 10, Shape::Sphere({0, 0, 0}, 2)));
    hit = Raycast({3, 0.5, 0}, {-1, 0, 0}, 10, UnitBox());
    ASSERT_TRUE(hit);
    EXPECT_DOUBLE_EQ(hit->distance, 2);
    EXPECT_DOUBLE_EQ(hit->normal.x, 1);
    EXPECT_FALSE(Raycast({0, 0, 0}, {1, 0, 0}, 10, UnitBox()));
    EXPECT_FALSE(Raycast({3, 1.5, 0}, {-1, 0, 0}, 10, UnitBox()));
    // Leaving from the surface is no hit.
    EXPECT_FALSE(Raycast({1, 0, 0}, {1, 0, 0}, 10, UnitBox()));
}
