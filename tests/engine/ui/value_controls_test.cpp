// Scrollbars and sliders: values, steps, limits, notification and the visuals that follow.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "support/canvas_fixture.h"

namespace {

using engine::Scrollbar;
using engine::ScrollbarDirection;
using engine::Slider;
using engine::SliderDirection;
using engine::Vector2;

class ValueControlsTest : public test_support::CanvasFixture {
  protected:
    Scrollbar& MakeBar(ScrollbarDirection direction = ScrollbarDirection::LeftToRight) {
        auto& rt = Box("Bar", 0, 0, 200, 20);
        handle = &Box("Handle", 0, 0, 0, 0, &rt.transform());
        auto& bar = rt.gameObject().AddComponent<Scrollbar>();
        bar.direction = direction;
        bar.handleRect = handle;
        bar.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        return bar;
    }
    Slider& MakeSlider(SliderDirection direction = SliderDirection::LeftToRight) {
        auto& rt = Box("Slider", 0, 0, 200, 20);
        fill = &Box("Fill", 0, 0, 0, 0, &rt.transform());
        handle = &Box("Knob", 0, 0, 0, 0, &rt.transform());
        auto& s = rt.gameObject().AddComponent<Slider>();
        s.direction = direction;
        s.fillRect = fill;
        s.handleRect = handle;
        s.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        return s;
    }
    engine::RectTransform* handle = nullptr;
    engine::RectTransform* fill = nullptr;
    std::vector<float> heard;
};

TEST_F(ValueControlsTest, ScrollbarValueIsClampedAndNotifiedOnChangeOnly) {
    Scrollbar& bar = MakeBar();
    bar.SetValue(0.5f);
    bar.SetValue(0.5f);
    bar.SetValue(4);
    bar.SetValue(-1);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 0}));
    bar.SetValueWithoutNotify(0.25f);
    bar.Set(0.75f, false);
    EXPECT_EQ(bar.value(), 0.75f);
    EXPECT_EQ(heard.size(), 3u);
    bar.Set(0.3f, true);
    EXPECT_EQ(heard.back(), 0.3f);
}

TEST_F(ValueControlsTest, ScrollbarStepsSnapTheValue) {
    Scrollbar& bar = MakeBar();
    bar.SetValue(0.3f);
    heard.clear();
    bar.SetNumberOfSteps(3);  // 0, 0.5, 1
    EXPECT_EQ(bar.value(), 0.5f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    bar.SetValue(0.6f);  // still 0.5: no news
    EXPECT_EQ(heard.size(), 1u);
    bar.SetValue(0.8f);
    EXPECT_EQ(bar.value(), 1);
    bar.SetNumberOfSteps(20);
    EXPECT_EQ(bar.numberOfSteps(), 11);
    bar.SetNumberOfSteps(-2);
    EXPECT_EQ(bar.numberOfSteps(), 0);
    EXPECT_FLOAT_EQ(bar.value(), 0.8f);
}

TEST_F(ValueControlsTest, ScrollbarHandleFollowsValueAndSize) {
    struct Case {
        ScrollbarDirection direction;
        int axis;
        float lo, hi;
    };
    // value 0.25, size 0.2: movement 0.25 * 0.8 = 0.2.
    const Case cases[] = {
        {ScrollbarDirection::LeftToRight, 0, 0.2f, 0.4f},
        {ScrollbarDirection::RightToLeft, 0, 0.6f, 0.8f},
        {ScrollbarDirection::BottomToTop, 1, 0.2f, 0.4f},
        {ScrollbarDirection::TopToBottom, 1, 0.6f, 0.8f},
    };
    for (const auto& c : cases) {
        Scrollbar& bar = MakeBar(c.direction);
        bar.SetValueWithoutNotify(0.25f);
        const Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        EXPECT_NEAR(c.axis == 0 ? lo.x : lo.y, c.lo, 1e-6f);
        EXPECT_NEAR(c.axis == 0 ? hi.x : hi.y, c.hi, 1e-6f);
    }
    Scrollbar& bar = MakeBar();
    bar.SetSize(0.5f);
    bar.SetValueWithoutNotify(1);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 1);
    bar.SetSize(7);
    EXPECT_EQ(bar.size(), 1);
}

TEST_F(ValueControlsTest, ScrollbarDragAndPresses) {
    Scrollbar& bar = MakeBar();
    bar.SetSize(0.2f);
    // The bar spans x 260..460 on the screen; the handle's centre follows the pointer.
    EXPECT_TRUE(bar.DragTo({360, 640}));
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    EXPECT_TRUE(bar.DragTo({250, 640}));
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.Click());
    auto& group = canvasObject->AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(bar.Click());
    EXPECT_FALSE(bar.DragTo({460, 640}));
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(ValueControlsTest, SliderLimitsAndWholeNumbers) {
    Slider& s = MakeSlider();
    s.SetMaxValue(10);
    s.SetValue(4.5f);
    EXPECT_EQ(s.value(), 4.5f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.45f);
    s.SetWholeNumbers(true);  // rounds half to even
    EXPECT_EQ(s.value(), 4);
    s.SetValue(5.5f);
    EXPECT_EQ(s.value(), 6);
    s.SetValue(20);
    EXPECT_EQ(s.value(), 10);
    s.SetMinValue(2);
    s.SetMaxValue(8);  // pulls the value in
    EXPECT_EQ(s.value(), 8);
    EXPECT_EQ(heard, (std::vector<float>{4.5f, 4, 6, 10, 8}));
    s.SetNormalizedValue(0.5f);
    EXPECT_EQ(s.value(), 5);
    s.SetValueWithoutNotify(3);
    EXPECT_EQ(s.value(), 3);
    EXPECT_EQ(heard.back(), 5);
    s.SetMinValue(5);
    s.SetMaxValue(5);
    EXPECT_EQ(s.normalizedValue(), 0);
}

TEST_F(ValueControlsTest, SliderFillAndHandleFollowTheValue) {
    Slider& s = MakeSlider();
    s.SetValue(0.25f);
    EXPECT_EQ(fill->anchorMin.x, 0);
    EXPECT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_EQ(handle->anchorMin.x, 0.25f);
    EXPECT_EQ(handle->anchorMax.x, 0.25f);
    s.direction = SliderDirection::TopToBottom;
    s.SetValue(0.75f);
    EXPECT_EQ(fill->anchorMin.y, 0.25f);
    EXPECT_EQ(fill->anchorMax.y, 1);
    EXPECT_EQ(handle->anchorMin.y, 0.25f);
}

TEST_F(ValueControlsTest, SliderDrag) {
    Slider& s = MakeSlider(SliderDirection::RightToLeft);
    s.SetMaxValue(100);
    EXPECT_TRUE(s.DragTo({310, 640}));  // a quarter from the left: three quarters from the right
    EXPECT_NEAR(s.value(), 75, 1e-3f);
    EXPECT_TRUE(s.DragTo({0, 640}));
    EXPECT_EQ(s.value(), 100);
    s.interactable = false;
    EXPECT_FALSE(s.DragTo({460, 640}));
    EXPECT_FALSE(s.Click());
}

}  // namespace
