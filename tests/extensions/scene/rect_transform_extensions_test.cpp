#include "extensions/scene/rect_transform_extensions.h"

#include <gtest/gtest.h>

#include "support/canvas_fixture.h"

namespace {

using engine::Vector2;
namespace RTE = Extensions::RectTransformExtensions;

class RectTransformExtensionsTest : public test_support::CanvasFixture {};

void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(RectTransformExtensionsTest, Anchors) {
    auto& rt = Box("A", 0, 0, 10, 10);
    RTE::SetAnchorX(rt, 0.25f);
    EXPECT_EQ(rt.anchorMin, Vector2(0.25f, 0.5f));
    EXPECT_EQ(rt.anchorMax, Vector2(0.25f, 0.5f));
    RTE::SetAnchorY(rt, 0.1f, 0.9f);
    EXPECT_EQ(rt.anchorMin, Vector2(0.25f, 0.1f));
    EXPECT_EQ(rt.anchorMax, Vector2(0.25f, 0.9f));
    RTE::SetAnchorX(rt, 0, 1);
    RTE::SetAnchorY(rt, 0.75f);
    EXPECT_EQ(rt.anchorMin, Vector2(0, 0.75f));
    EXPECT_EQ(rt.anchorMax, Vector2(1, 0.75f));
}

TEST_F(RectTransformExtensionsTest, MarginsMoveOneCornerEach) {
    auto& rt = Box("M", 0, 0, 10, 10);
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    RTE::SetAllMargins(rt, 20);
    ExpectNear(rt.offsetMin(), {20, 20});
    ExpectNear(rt.offsetMax(), {-20, -20});
    ExpectNear(rt.sizeDelta, {-40, -40});
    EXPECT_NEAR(rt.rect().width, 720 - 40, 1e-3f);

    RTE::SetLeftMargin(rt, 5);
    RTE::SetBottomMargin(rt, 6);
    RTE::SetRightMargin(rt, 7);
    RTE::SetTopMargin(rt, 8);
    ExpectNear(rt.offsetMin(), {5, 6});
    ExpectNear(rt.offsetMax(), {-7, -8});
    EXPECT_NEAR(rt.rect().width, 720 - 12, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 1280 - 14, 1e-3f);
}

TEST_F(RectTransformExtensionsTest, PositionAndSize) {
    auto& rt = Box("P", 3, 4, 10, 20);
    RTE::SetAnchoredPositionX(rt, 30);
    EXPECT_EQ(rt.anchoredPosition, Vector2(30, 4));
    RTE::SetAnchoredPositionY(rt, -40);
    EXPECT_EQ(rt.anchoredPosition, Vector2(30, -40));
    RTE::SetWidth(rt, 50);
    RTE::SetHeight(rt, 60);
    EXPECT_EQ(rt.sizeDelta, Vector2(50, 60));
    rt.pivot = {0.25f, 1};
    EXPECT_EQ(RTE::GetPivotAnchoredPosition(rt), Vector2(12.5f, 60));
}

TEST_F(RectTransformExtensionsTest, AnchoredPositionRelativeToAnotherRect) {
    auto& rt = Box("Target", 100, 50, 40, 20);
    auto& other = Box("Other", -30, 20, 80, 60);
    // Placing other's pivot where rt's pivot is takes rt's anchored position (same parent).
    ExpectNear(RTE::GetAnchoredPositionRelativeTo(rt, other), {100, 50});

    // Pivots elsewhere, and a canvas scaled to half the pixels: still in other's units.
    world.GetSystem<engine::Screen>().SetResolution(360, 640);
    rt.pivot = {0, 0};
    other.pivot = {1, 1};
    ExpectNear(RTE::GetAnchoredPositionRelativeTo(rt, other), {100, 50});

    // Relative to a rect inside other: the point in the child's own space plus its position.
    auto& inner = Box("Inner", 10, 10, 20, 20, &other.transform());
    const Vector2 r = RTE::GetAnchoredPositionRelativeTo(rt, inner);
    // other's pivot is at (-30, 20) of the canvas, its centre at (-70, -10); inner's pivot 10
    // above and right of that centre.
    ExpectNear(r, Vector2{100 - (-70 + 10), 50 - (-10 + 10)} + Vector2{10, 10});
}

TEST_F(RectTransformExtensionsTest, RelativeToARectOffTheCanvas) {
    auto& rt = Box("Target", 100, 50, 40, 20);
    engine::GameObject& loose = engine::ui::CreateUIObject(world, "Loose");
    auto& off = *loose.GetComponent<engine::RectTransform>();
    off.anchoredPosition = {7, 8};
    // A point that maps nowhere counts as the rect's origin.
    ExpectNear(RTE::GetAnchoredPositionRelativeTo(rt, off), {7, 8});
}

}  // namespace
