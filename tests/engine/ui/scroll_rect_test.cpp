#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/canvas_fixture.h"

namespace {

using engine::ScrollRect;
using engine::Vector2;

// A 300 x 200 view with a 1000 x 600 content anchored at its lower-left corner.
class ScrollRectTest : public test_support::CanvasFixture {
  protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        view = &Box("View", 0, 0, 300, 200);
        content = &Box("Content", 0, 0, 1000, 600, &view->transform());
        content->anchorMin = content->anchorMax = {0, 0};
        content->pivot = {0, 0};
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 p) { heard.push_back(p); });
    }
    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> heard;
};

void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(ScrollRectTest, NormalisedPositionFromTheContentPlace) {
    ExpectNear(scroll->normalizedPosition(), {0, 0});
    content->anchoredPosition = {-700, -400};
    ExpectNear(scroll->normalizedPosition(), {1, 1});
    content->anchoredPosition = {-350, -100};
    ExpectNear(scroll->normalizedPosition(), {0.5f, 0.25f});
    EXPECT_EQ(scroll->viewRect(), view);
}

TEST_F(ScrollRectTest, SettingMovesTheContentAndTells) {
    scroll->SetNormalizedPosition({0.5f, 1});
    ExpectNear(content->anchoredPosition, {-350, -400});
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard[0], {0.5f, 1});
    scroll->SetHorizontalNormalizedPosition(0.25f);
    ExpectNear(content->anchoredPosition, {-175, -400});
    EXPECT_EQ(heard.size(), 2u);
    scroll->SetNormalizedPositionWithoutNotify({1, 0});
    ExpectNear(content->anchoredPosition, {-700, 0});
    world.Step();
    EXPECT_EQ(heard.size(), 2u);  // not even in the next frame call
}

TEST_F(ScrollRectTest, ContentMovedByOtherCodeIsNoticedOnce) {
    world.Step();
    EXPECT_TRUE(heard.empty());
    content->anchoredPosition = {-140, -80};
    world.Step();
    ASSERT_EQ(heard.size(), 1u);
    ExpectNear(heard[0], {0.2f, 0.2f});
    world.Step();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ScrollRectTest, ScrollbarsFollowAndLead) {
    auto& barRect = Box("HBar", 0, -150, 300, 20);
    auto& bar = barRect.gameObject().AddComponent<engine::Scrollbar>();
    int barHeard = 0;
    bar.onValueChanged.AddListener([&](float) { ++barHeard; });
    scroll->horizontalScrollbar = &bar;
    world.Step();
    EXPECT_FLOAT_EQ(bar.size(), 0.3f);
    content->anchoredPosition = {-350, 0};
    world.Step();
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    EXPECT_EQ(barHeard, 0);  // follows without telling its listeners
    // The player drags the scrollbar: the content follows in the next frame call.
    bar.SetValue(1);
    world.Step();
    ExpectNear(content->anchoredPosition, {-700, 0});
    ExpectNear(heard.back(), {1, 0});
}

TEST_F(ScrollRectTest, ContentThatFitsAndMissingParts) {
    content->sizeDelta = {200, 100};
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    content->anchoredPosition = {20, 0};  // the view starts left of the content
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    content->anchoredPosition = {-20, 0};
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 1);
    scroll->content = nullptr;
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 0));
    EXPECT_NO_THROW(scroll->SetNormalizedPosition({0.5f, 0.5f}));
}

}  // namespace
