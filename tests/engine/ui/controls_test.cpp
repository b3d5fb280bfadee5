#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_graphics.h"
#include "engine/ui/ui_helpers.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// Records the calls it receives per instance, so a test can tell whether the template, one clone
// or the other was reached.
struct PanelLike : ComponentOf<PanelLike> {
    int hides = 0;
    std::vector<int> stars;
    void Hide() { ++hides; }
    void Star(int n) { stars.push_back(n); }
};

}  // namespace

class ControlsTest : public UiFixture {};

TEST(ImageTest, FillAmountStaysWithinZeroAndOne) {
    Image image;
    const std::pair<float, float> cases[] = {
        {-1, 0}, {0, 0}, {0.25f, 0.25f},
        {1, 1},  {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN is in the table because comparisons with it are false, so a clamp built only on them
    // could let it through; it must come out as 0.
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
    EXPECT_EQ(image.spriteName(), "");
    image.sprite = Sprite::Create("StarOn");
    EXPECT_EQ(image.spriteName(), "StarOn");
}

TEST_F(ControlsTest, BoundCallsFollowTheCloneAndRunTimeListenersStayBehind) {
    GameObject& tpl = world.CreateTemplate("Panel");
    auto& panel = tpl.AddComponent<PanelLike>();
    GameObject& close = world.CreateObject("Close", &tpl.transform());
    auto& button = close.AddComponent<Button>();
    // The target sits on the template's root and the button on its child, so a clone has to swap
    // this target for its own PanelLike.
    button.onClick.AddPersistentListener(panel, &PanelLike::Hide);
    button.onClick.AddPersistentListener(panel, [](PanelLike& p) { p.Star(3); });
    int runtimeCalls = 0;
    button.onClick.AddListener([&runtimeCalls] { ++runtimeCalls; });

    GameObject& a = world.Instantiate(tpl, &canvasObject->transform());
    GameObject& b = world.Instantiate(tpl, &canvasObject->transform());
    auto& buttonA = *a.transform().Find("Close")->gameObject().GetComponent<Button>();
    // The clone keeps both bound calls, but its run-time listener count is 0.
    EXPECT_EQ(buttonA.onClick.GetPersistentEventCount(), 2);
    EXPECT_EQ(buttonA.onClick.GetPersistentTarget(0), a.GetComponent<PanelLike>());
    EXPECT_EQ(buttonA.onClick.GetListenerCount(), 0);
    EXPECT_TRUE(buttonA.Click());
    EXPECT_EQ(a.GetComponent<PanelLike>()->hides, 1);
    EXPECT_EQ(a.GetComponent<PanelLike>()->stars, std::vector<int>{3});
    EXPECT_EQ(b.GetComponent<PanelLike>()->hides, 0);
    EXPECT_EQ(panel.hides, 0);
    EXPECT_EQ(runtimeCalls, 0);

    // A destroyed target is skipped.
    world.DestroyImmediate(*a.GetComponent<PanelLike>());
    // The entry can still be asked for its target after the destruction, and it answers null
    // instead of a dangling pointer.
    EXPECT_EQ(buttonA.onClick.GetPersistentTarget(0), nullptr);
    EXPECT_NO_THROW(buttonA.Click());
}

TEST_F(ControlsTest, ButtonsRefusePressesWhenNotInteractable) {
    int clicks = 0;
    GameObject& go = ButtonBox("Play", 100, 100, 50, 50, &clicks);
    auto& button = *go.GetComponent<Button>();
    EXPECT_TRUE(button.Click());
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(button.currentState(), SelectionState::Disabled);
    button.interactable = true;
    auto& group = canvasObject->AddComponent<CanvasGroup>();
    // The group sits on the canvas, above the button, whose own flag is true again, so the refusal
    // comes from the ancestor alone.
    group.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(button.Click());
    group.interactable = true;
    go.SetActive(false);
    EXPECT_FALSE(button.Click());
    // Of the four clicks only the first was accepted; a refused click returns false and does not
    // run the listeners.
    EXPECT_EQ(clicks, 1);
    // The button's own image is its target graphic, tinted by its state.
    go.SetActive(true);
    EXPECT_EQ(button.tintedGraphic(), go.GetComponent<Image>());
    button.interactable = false;
    EXPECT_EQ(button.CurrentTint(), button.colors.disabledColor);
}

// A pressed control with a press scale is drawn smaller about its middle, its icon with it;
// touches still hit its whole box, and a disabled control does not sink.
TEST_F(ControlsTest, APressedButtonSinksWithItsIconButKeepsItsHitBox) {
    int clicks = 0;
    GameObject& go = ButtonBox("Pause", 200, 300, 100, 80, &clicks);
    GameObject& icon = Box("Bar", 25, 40, 10, 40, &go.transform());
    icon.AddComponent<Image>();
    auto& button = *go.GetComponent<Button>();
    button.pressedScale = 0.9f;
    auto box = [&](const std::vector<UIGraphicView>& views, const Graphic* g) {
        for (const UIGraphicView& v : views) {
            if (v.graphic != g) continue;
            const Vector2 lo =
                v.layout.toScreen.Apply({v.layout.rect.xMin(), v.layout.rect.yMin()});
            const Vector2 hi =
                v.layout.toScreen.Apply({v.layout.rect.xMax(), v.layout.rect.yMax()});
            return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        }
        ADD_FAILURE() << "not drawn";
        return Rect();
    };
    const Graphic* face = go.GetComponent<Image>();
    const Graphic* bar = icon.GetComponent<Image>();
    const Rect faceAtRest = box(ui::CollectGraphics(world), face);
    const Rect barAtRest = box(ui::CollectGraphics(world), bar);
    button.SetPressed(true);
    const std::vector<UIGraphicView> pressed = ui::CollectGraphics(world);
    const Rect faceDown = box(pressed, face), barDown = box(pressed, bar);
    EXPECT_NEAR(faceDown.width, 90, 1e-3);
    EXPECT_NEAR(faceDown.height, 72, 1e-3);
    EXPECT_NEAR(faceDown.center().x, faceAtRest.center().x, 1e-3);
    EXPECT_NEAR(faceDown.center().y, faceAtRest.center().y, 1e-3);
    EXPECT_NEAR(barDown.height, 36, 1e-3);
    // The icon keeps its place on the face: a quarter of the way across, 0.9 times as far.
    EXPECT_NEAR(barDown.center().x - faceDown.center().x,
                0.9f * (barAtRest.center().x - faceAtRest.center().x), 1e-3);
    EXPECT_NEAR(box(ui::CollectHitTargets(world), face).width, 100, 1e-3);
    button.interactable = false;
    EXPECT_NEAR(box(ui::CollectGraphics(world), face).width, 100, 1e-3);
}

TEST_F(ControlsTest, TogglesNotifyOnlyOnChange) {
    GameObject& go = Box("Sound", 100, 100, 50, 50);
    GameObject& check = Box("Check", 25, 25, 40, 40, &go.transform());
    auto& mark = check.AddComponent<Image>();
    auto& toggle = go.AddComponent<Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool v) { heard.push_back(v); });
    EXPECT_TRUE(toggle.isOn());
    // The toggle starts on, so this sets the value it already has and nobody is told.
    toggle.SetIsOn(true);
    EXPECT_TRUE(heard.empty());
    toggle.SetIsOn(false);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(mark.enabled());
    // The silent setter still updates the check mark; it only leaves out the listeners, so heard
    // stays at one entry.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.enabled());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(toggle.Click());
    // The click flips on to off. The silent change to true in between left no entry, hence two
    // false values in a row.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(ControlsTest, PressByPathSaysWhatStandsInTheWay) {
    int clicks = 0;
    GameObject& panel = Box("PausePanel", 360, 640, 400, 400);
    ButtonBox("Resume", 200, 200, 100, 50, &clicks, &panel.transform());
    GameObject& label = Box("Label", 10, 10, 10, 10, &panel.transform());
    label.AddComponent<Text>();
    GameObject& sound = Box("Sound", 50, 50, 10, 10, &panel.transform());
    auto& toggle = sound.AddComponent<Toggle>();

    ui::Press(world, "Canvas/PausePanel/Resume");
    EXPECT_EQ(clicks, 1);
    ui::Press(world, "Canvas/PausePanel/Sound");
    EXPECT_FALSE(toggle.isOn());

    // Gives the exception's message, or "pressed" if the press went through, so that an unexpected
    // success shows up as a mismatch.
    auto message = [&](const char* path) {
        try {
            ui::Press(world, path);
        } catch (const InvalidOperationException& e) {
            return e.Message();
        }
        return std::string("pressed");
    };
    EXPECT_EQ(message("Canvas/PausePanel/Quit"), "No object at 'Canvas/PausePanel/Quit'.");
    EXPECT_EQ(message("Canvas/PausePanel/Label"), "'Label' has no enabled button or toggle.");
    panel.transform().Find("Resume")->gameObject().GetComponent<Button>()->interactable = false;
    EXPECT_EQ(message("Canvas/PausePanel/Resume"), "'Resume' does not take presses now.");
    panel.SetActive(false);
    // Resume is still not interactable here, so this message shows that being inactive is reported
    // before refusing presses.
    EXPECT_EQ(message("Canvas/PausePanel/Resume"),
              "The object at 'Canvas/PausePanel/Resume' is inactive.");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PressByPathPrefersTheActiveOfSameNamedObjects) {
    int first = 0, second = 0;
    GameObject& a = ButtonBox("Retry", 100, 100, 10, 10, &first);
    ButtonBox("Retry", 200, 100, 10, 10, &second);
    a.SetActive(false);
    // Both buttons share this path and the first one created is inactive, so taking the first
    // match would fail.
    ui::Press(world, "Canvas/Retry");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ui::ScreenCenter(world, "Canvas/Retry"), Vector2(200, 100));
    // A bare name finds the object wherever it is.
    ui::Press(world, "Retry");
    EXPECT_EQ(second, 2);
}
