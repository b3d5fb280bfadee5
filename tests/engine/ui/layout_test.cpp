#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

::testing::AssertionResult Near(Rect a, Rect b) {
    // Allows each of the four values its own rounding error. A NaN fails the test, since
    // comparisons with it are false.
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
        std::fabs(a.width - b.width) < 1e-3f && std::fabs(a.height - b.height) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x
           << ", " << b.y << ", " << b.width << ", " << b.height << ")";
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;
    };
    // In the centred case the anchor is (360, 640), the offset moves the pivot to (370, 660), and
    // half the size of 100 taken off gives (320, 610). With stretched anchors sizeDelta is added
    // to the anchored span: 720 - 20 = 700 wide and 1280 - 40 = 1240 high.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 100},
         {320, 610, 100, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1150, 200, 100}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 700, 1240}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {0, 0, 720, 150}},
        {"pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {50, 40}, {665, 620, 50, 40}},
    };
    for (const Case& c : cases) {
        GameObject& go = ui::CreateUIObject(world, c.what, &canvasObject->transform());
        auto& rt = *go.GetComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchored;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_TRUE(Near(rt.ScreenRect(), c.expected)) << c.what;
        EXPECT_NEAR(rt.rect().width, c.expected.width, 1e-3f) << c.what;
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndScaleAroundItsPivot) {
    GameObject& panel = ui::CreateUIObject(world, "Panel", &canvasObject->transform());
    auto& p = *panel.GetComponent<RectTransform>();
    // Anchoring and pivoting at the top-left corner puts the pivot at (20, 1250), so the panel
    // covers x 20 to 220 and y 1150 to 1250.
    p.anchorMin = p.anchorMax = p.pivot = {0, 1};
    p.anchoredPosition = {20, -30};
    p.sizeDelta = {200, 100};
    GameObject& inner = ui::CreateUIObject(world, "Inner", &panel.transform());
    // A margin of 5 on each side leaves 190 x 90 of the panel's 200 x 100.
    inner.GetComponent<RectTransform>()->Stretch(5);
    EXPECT_TRUE(Near(inner.GetComponent<RectTransform>()->ScreenRect(), {25, 1155, 190, 90}));
    // An object without a RectTransform fills its parent.
    GameObject& plain = world.CreateObject("Plain", &panel.transform());
    EXPECT_TRUE(Near(ui::LayoutOf(plain)->rect, {-100, -50, 200, 100}));

    panel.transform().SetLocalScale({2, 2, 1});
    // The pivot stays at (20, 1250) while the size doubles, so the panel grows right and down, to
    // y = 1050. The child's margin doubles as well, from 5 to 10 pixels.
    EXPECT_TRUE(Near(p.ScreenRect(), {20, 1050, 400, 200}));
    EXPECT_TRUE(Near(inner.GetComponent<RectTransform>()->ScreenRect(), {30, 1060, 380, 180}));
    EXPECT_EQ(p.screenPosition(), Vector2(20, 1250));
    // The point is (200, -100) from the pivot on the screen; divided by the scale of 2 that is
    // (100, -50).
    auto local = p.ScreenPointToLocalPoint({220, 1150});
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(*local, Vector2(100, -50));
    // The scaled panel's right edge is at x = 420, between the two points tested.
    EXPECT_TRUE(p.ContainsScreenPoint({415, 1055}));
    EXPECT_FALSE(p.ContainsScreenPoint({425, 1055}));
    // A scale of 0 cannot be inverted, so no local point exists and not even the pivot counts as
    // contained.
    panel.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(p.ScreenPointToLocalPoint({20, 1250}).has_value());
    EXPECT_FALSE(p.ContainsScreenPoint({20, 1250}));
}

TEST_F(LayoutTest, CanvasScalesFromItsReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float expected;
    };
    // A match of 0 takes the width ratio and 1 the height ratio against 720 x 1280. For 720 x 1440
    // these are 1 and 1.125, and 0.5 gives their geometric mean, sqrt(1.125), not the average.
    const Case cases[] = {{720, 1280, 0.5f, 1},   {1440, 2560, 0.5f, 2},
                          {1080, 1920, 0, 1.5f},  {720, 1440, 0, 1},
                          {720, 1440, 1, 1.125f}, {720, 1440, 0.5f, std::sqrt(1.125f)}};
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactorFor(float(c.w), float(c.h)), c.expected, 1e-4f)
            << c.w << "x" << c.h;
    }
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 3;
    EXPECT_EQ(canvas->ScaleFactorFor(100, 100), 3);
    canvas->scaleFactor = 0;  // never 0: nothing would be placed
    EXPECT_EQ(canvas->ScaleFactorFor(100, 100), 1);

    // A full-width bar keeps its proportions on a screen twice as large.
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = 0.5f;
    // Twice the reference size gives a factor of 2, so the bar's 100 units become 200 pixels,
    // while the canvas still measures 720 x 1280 in its own units.
    world.GetSystem<Screen>().SetResolution(1440, 2560);
    GameObject& bar = ui::CreateUIObject(world, "Bar", &canvasObject->transform());
    auto& rt = *bar.GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.sizeDelta = {0, 100};
    EXPECT_TRUE(Near(rt.ScreenRect(), {0, 0, 1440, 200}));
    EXPECT_EQ(canvas->size(), Vector2(720, 1280));
}

TEST_F(LayoutTest, ExpandKeepsTheWholeReferenceOnTheScreenAndShrinkCoversIt) {
    struct Case {
        CanvasScreenMatchMode mode;
        int w, h;
        float expected;
    };
    // Expand takes the smaller of the two ratios and Shrink the larger. For 1280 x 720 they are
    // 1280 / 720 = 1.7778 and 720 / 1280 = 0.5625.
    const Case cases[] = {{CanvasScreenMatchMode::Expand, 720, 1280, 1},
                          {CanvasScreenMatchMode::Expand, 1280, 720, 0.5625f},
                          {CanvasScreenMatchMode::Expand, 1080, 2340, 1.5f},
                          {CanvasScreenMatchMode::Shrink, 1280, 720, 1.7777778f},
                          {CanvasScreenMatchMode::Shrink, 1080, 2340, 1.828125f}};
    for (const Case& c : cases) {
        canvas->screenMatchMode = c.mode;
        EXPECT_NEAR(canvas->ScaleFactorFor(float(c.w), float(c.h)), c.expected, 1e-4f)
            << c.w << "x" << c.h;
    }
    // In a landscape window the portrait layout keeps its full height; the width grows.
    canvas->screenMatchMode = CanvasScreenMatchMode::Expand;
    world.GetSystem<Screen>().SetResolution(1280, 720);
    // The factor is 0.5625, so the height is 720 / 0.5625 = 1280 units and the width about 2276.
    EXPECT_NEAR(canvas->size().y, 1280, 1e-2f);
    EXPECT_GT(canvas->size().x, 720);
}

TEST_F(LayoutTest, OffsetsMoveOneCornerEach) {
    GameObject& go = ui::CreateUIObject(world, "Box", &canvasObject->transform());
    auto& rt = *go.GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // With an uneven pivot, moving one corner has to change both size and position, or the
    // opposite corner would shift.
    rt.pivot = {0.25f, 0.75f};
    rt.sizeDelta = {0, 0};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    EXPECT_TRUE(Near(rt.ScreenRect(), {10, 20, 680, 1220}));
    // Axis 0 is the width. The anchors already span 720 units, so the size must be set relative to
    // that span to end at 100.
    rt.SetSizeWithCurrentAnchors(0, 100);
    EXPECT_NEAR(rt.rect().width, 100, 1e-3f);
}

TEST(LayoutWithoutCanvasTest, HasNoScreenPlace) {
    World world;
    GameObject& go = ui::CreateUIObject(world, "Loose");
    auto& rt = *go.GetComponent<RectTransform>();
    EXPECT_FALSE(ui::LayoutOf(go).has_value());
    EXPECT_EQ(rt.ScreenRect(), Rect());
    // The local rectangle needs no canvas: it is the default 100 x 100 around a centred pivot.
    EXPECT_EQ(rt.rect(), Rect(-50, -50, 100, 100));
    EXPECT_EQ(rt.canvas(), nullptr);
}
