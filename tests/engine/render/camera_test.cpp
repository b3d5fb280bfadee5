#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"

using namespace engine;

namespace {

bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) {
    // Compares by distance because projecting leaves small rounding errors.
    return (a - b).Magnitude() < eps;
}

class CameraTest : public ::testing::Test {
  protected:
    Camera& Make(const char* name, Vector3 at) {
        GameObject& go = world.CreateObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<Camera>();
    }
    World world;  // 720 x 1280 screen
};

}  // namespace

TEST_F(CameraTest, OrthographicProjectionMapsTheViewOntoTheScreen) {
    Camera& cam = Make("Main", {0, 0, -10});
    cam.orthographic = true;
    // This is half the height of the view: 1280 pixels show 10 units, or 128 pixels a unit. The
    // width follows from the aspect, 720 / 128 = 5.625 units, which puts the left edge at x =
    // -2.8125.
    cam.orthographicSize = 5;
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, 0}), {360, 640, 10}));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 5, 3}), {360, 1280, 13}));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({-2.8125f, -5, 0}), {0, 0, 10}));
    EXPECT_TRUE(Near(cam.WorldToViewportPoint({0, 2.5f, 0}), {0.5f, 0.75f, 10}));
    EXPECT_TRUE(Near(cam.ScreenToWorldPoint({720, 320, 10}), {2.8125f, -2.5f, 0}));
    EXPECT_FLOAT_EQ(cam.UnitsPerPixel(10, 1280), 10.0f / 1280.0f);
    // The camera moves with its object.
    cam.transform().SetPosition({0, -40, -10});
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, -40, 0}), {360, 640, 10}));
}

TEST_F(CameraTest, PerspectiveProjectionShrinksWithDistance) {
    Camera& cam = Make("Main", {0, 0, -10});
    cam.fieldOfView = 60;
    // Half the height seen at distance 10 with a 60 degree vertical field. At distance 20 the same
    // height covers half as many pixels, 640 + 320 = 960.
    const float top = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, top, 0}), {360, 1280, 10}));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, top, 10}), {360, 960, 20}));
    Vector3 p{1.5f, -2, 4};
    EXPECT_TRUE(Near(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p));
    // Looking straight down.
    cam.transform().SetPosition({0, 10, 0});
    // A quarter turn about x points the view along -y, so the origin lies 10 units straight ahead.
    cam.transform().SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, 0}), {360, 640, 10}));
}

TEST_F(CameraTest, ViewportRectAndTargetSize) {
    Camera& cam = Make("Right", {0, 0, -10});
    cam.orthographic = true;
    // The right half of the screen starts at 360 and is 360 wide, so its middle is 540. On a 100
    // by 200 target the same rule gives 50 + 25 = 75.
    cam.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam.pixelWidth(), 360);
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, 0}), {540, 640, 10}));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, 0}, 100, 200), {75, 100, 10}));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    Camera& a = Make("A", {});
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& b = Make("B", {});
    b.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
    b.SetEnabled(true);
    // A higher depth sorts later, so b comes first although a was created before it.
    a.depth = 2;
    auto all = Camera::allCameras(world);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &b);
    EXPECT_EQ(all[1], &a);
    // Camera a remains but has no tag, so there is no main camera.
    world.DestroyImmediate(b.gameObject());
    EXPECT_EQ(Camera::main(world), nullptr);
    EXPECT_EQ(Camera::allCameras(world).size(), 1u);
}
