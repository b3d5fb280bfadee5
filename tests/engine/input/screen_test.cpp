#include "engine/input/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/input/screen_capture.h"

using namespace engine;

TEST(ScreenTest, DensityFallsBackWhenThePlatformReportsNone) {
    struct Case {
        float reported, expected;
    };
    // Zero, negative, NaN and infinite densities fall back to 160. NaN is a case of its own:
    // ordered comparisons with it are false, so a plain check for <= 0 would let it pass.
    const Case cases[] = {{0, 160},
                          {-3, 160},
                          {std::numeric_limits<float>::quiet_NaN(), 160},
                          {std::numeric_limits<float>::infinity(), 160},
                          {326, 326},
                          {96.5f, 96.5f}};
    Screen screen;
    for (const Case& c : cases) {
        screen.SetReportedDpi(c.reported);
        EXPECT_EQ(screen.dpi(), c.expected) << c.reported;
    }
}

TEST(ScreenTest, SizeOrientationAndSafeArea) {
    Screen screen;
    EXPECT_EQ(screen.width(), 720);
    EXPECT_EQ(screen.height(), 1280);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(screen.safeArea(), Rect(0, 0, 720, 1280));
    screen.SetResolution(1080, 1920);
    screen.SetSafeArea({0, 60, 1080, 1800});
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.safeArea(), Rect(0, 60, 1080, 1800));
    EXPECT_THROW(screen.SetResolution(0, 10), ArgumentOutOfRangeException);
    EXPECT_THROW(screen.SetResolution(10, -1), ArgumentOutOfRangeException);
    // The refused calls above left the old size in place.
    EXPECT_EQ(screen.width(), 1080);
}

TEST(ScreenCaptureTest, RequestsWaitForTheBackendAndBadRequestsAreRefused) {
    World world;
    ScreenCapture::CaptureScreenshot(world, "/tmp/a.png");
    ScreenCapture::CaptureScreenshot(world, "/tmp/b.png", 2);
    auto& capture = world.GetSystem<ScreenCapture>();
    ASSERT_TRUE(capture.HasRequests());
    auto requests = capture.TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/tmp/b.png");
    EXPECT_EQ(requests[1].superSize, 2);
    EXPECT_FALSE(capture.HasRequests());
    // Asks across worlds, without naming one, so a request left behind by the inner world below
    // would show.
    EXPECT_FALSE(ScreenCapture::AnyRequests());
    {
        // A world that goes with a request still waiting leaves none waiting anywhere.
        World gone;
        ScreenCapture::CaptureScreenshot(gone, "/tmp/c.png");
        EXPECT_TRUE(ScreenCapture::AnyRequests());
    }
    EXPECT_FALSE(ScreenCapture::AnyRequests());
    EXPECT_THROW(ScreenCapture::CaptureScreenshot(world, ""), ArgumentException);
    // Both 0 and 5 are out of range for superSize, and a refused call queues nothing.
    EXPECT_THROW(ScreenCapture::CaptureScreenshot(world, "x.png", 0), ArgumentOutOfRangeException);
    EXPECT_THROW(ScreenCapture::CaptureScreenshot(world, "x.png", 5), ArgumentOutOfRangeException);
    EXPECT_FALSE(capture.HasRequests());
}
