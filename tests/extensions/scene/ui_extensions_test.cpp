/*
 * Exercises three groups of helpers against real engine objects: canvas group switches, silent
 * setters and horizontal scrolling for UI controls, and texture offset arithmetic for materials.
 * The UI tests attach components to objects that a canvas fixture provides, while the material
 * tests need no scene and use plain TEST. Where notification matters, a listener counts or records
 * the calls, so that a changed value can be told apart from an announced one.
 */
#include "extensions/scene/ui_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/errors.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "extensions/scene/canvas_group_extensions.h"
#include "extensions/scene/material_extensions.h"
#include "support/canvas_fixture.h"

namespace {

using engine::Vector2;
namespace UI = Extensions::UIExtensions;
namespace CGE = Extensions::CanvasGroupExtensions;
namespace ME = Extensions::MaterialExtensions;

class UIExtensionsTest : public test_support::CanvasFixture {};

TEST_F(UIExtensionsTest, CanvasGroupSwitches) {
    auto& group = canvasObject->AddComponent<engine::CanvasGroup>();
    // An alpha of 0.5 is neither of the values that hiding and showing write (0 and 1), so it
    // reveals whether the interaction-only switches leave the transparency alone.
    group.alpha = 0.5f;
    CGE::DisableAllInteraction(group);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 0.5f);
    CGE::EnableAllInteraction(group);
    EXPECT_TRUE(group.interactable && group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 0.5f);
    CGE::HideAndDeactivate(group);
    EXPECT_FALSE(group.interactable || group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 0);
    CGE::ShowAndActivate(group);
    EXPECT_TRUE(group.interactable && group.blocksRaycasts);
    EXPECT_EQ(group.alpha, 1);
}

TEST_F(UIExtensionsTest, SetSilentChangesValuesWithoutTellingListeners) {
    auto& bar = Box("Bar", 0, 0, 200, 20).gameObject().AddComponent<engine::Scrollbar>();
    auto& slider = Box("Slider", 0, 100, 200, 20).gameObject().AddComponent<engine::Slider>();
    auto& toggle = Box("Toggle", 0, 200, 20, 20).gameObject().AddComponent<engine::Toggle>();
    // All three controls share this counter, so a zero shows that none of them fired.
    int heard = 0;
    bar.onValueChanged.AddListener([&](float) { ++heard; });
    slider.onValueChanged.AddListener([&](float) { ++heard; });
    toggle.onValueChanged.AddListener([&](bool) { ++heard; });

    UI::SetSilent(bar, 0.75f);
    UI::SetSilent(slider, 0.25f);
    UI::SetSilent(toggle, false);
    EXPECT_EQ(bar.value(), 0.75f);
    EXPECT_EQ(slider.value(), 0.25f);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(heard, 0);

    // The values still go through the controls' own rules.
    UI::SetSilent(bar, 3);
    // The two calls overshoot opposite ends of the 0 to 1 range: 3 ends at 1 and -3 at 0, still
    // without a call to the listeners.
    UI::SetSilent(slider, -3);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(heard, 0);
    // An ordinary set must raise the count to 1. Without this check a zero could also mean that
    // the slider's listener was never connected.
    slider.SetValue(0.5f);
    EXPECT_EQ(heard, 1);
}

TEST_F(UIExtensionsTest, OffsetHorizontalKeepsTheContentInView) {
    auto& view = Box("View", 0, 0, 300, 100);
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    auto& content = Box("Content", 0, 0, 1000, 100, &view.transform());
    // With anchors and pivot on the left edge, anchoredPosition.x is the distance from the view's
    // left edge to the content's, so 0 is the start and -700 the far end.
    content.anchorMin = content.anchorMax = {0, 0.5f};
    content.pivot = {0, 0.5f};
    // The height of 12 is not a default, so an offset that also reset y would be caught.
    content.anchoredPosition = {0, 12};
    scroll.content = &content;

    struct Step {
        float offset;
        float expectedX;
    };
    // The content may move left by content width - view width = 700 at most, never right of 0.
    const Step steps[] = {{100, -100}, {250, -350}, {1000, -700}, {-50, -650}, {-2000, 0}, {-1, 0}};
    // The steps build on each other, and a positive offset moves the content left: 0 - 100 = -100,
    // then -100 - 250 = -350, then -1350 stops at -700, then -700 + 50 = -650, and so on.
    // Reordering the rows changes the expected values.
    for (const auto& s : steps) {
        UI::OffsetHorizontal(scroll, s.offset);
        EXPECT_FLOAT_EQ(content.anchoredPosition.x, s.expectedX) << s.offset;
        EXPECT_EQ(content.anchoredPosition.y, 12);
    }

    // Content narrower than the view cannot move.
    content.sizeDelta = {200, 100};
    UI::OffsetHorizontal(scroll, 40);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);

    // The scroll rect notices the move in its frame call.
    std::vector<Vector2> positions;
    scroll.onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p); });
    // This frame absorbs the moves made above and must report nothing, since the list may hold
    // only one entry after the next frame.
    world.Step();
    content.sizeDelta = {1000, 100};
    UI::OffsetHorizontal(scroll, 350);
    world.Step();
    ASSERT_EQ(positions.size(), 1u);
    // The reported position is a fraction of the possible travel: 350 of 1000 - 300 = 700 gives
    // 0.5.
    EXPECT_NEAR(positions[0].x, 0.5f, 1e-4f);
}

TEST_F(UIExtensionsTest, OffsetHorizontalWithoutContentFails) {
    auto& scroll = Box("View", 0, 0, 300, 100).gameObject().AddComponent<engine::ScrollRect>();
    EXPECT_THROW(UI::OffsetHorizontal(scroll, 10), engine::MissingObjectException);
}

TEST(MaterialExtensionsTest, TextureOffsetsByNameAndIdentifier) {
    engine::Material m;
    const int id = engine::Material::PropertyToID("_MainTex");
    // Name and identifier reach the same property, so the two offsets add up: 0.25 + 0.25 = 0.5
    // and 0.5 + 0.25 = 0.75.
    ME::OffsetTexture(m, "_MainTex", {0.25f, 0.5f});
    ME::OffsetTexture(m, id, {0.25f, 0.25f});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.5f, 0.75f));
    ME::OffsetTextureX(m, id, 0.5f);
    ME::OffsetTextureY(m, "_MainTex", -0.25f);
    EXPECT_EQ(m.GetTextureOffset(id), Vector2(1, 0.5f));
    ME::SetTextureOffsetX(m, "_MainTex", 3);
    ME::SetTextureOffsetY(m, id, 4);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(3, 4));
    // The setters replace one axis and keep the other, and the offset then adds to what was set:
    // -2 + 1 = -1.
    ME::SetTextureOffsetX(m, id, -1);
    ME::SetTextureOffsetY(m, "_MainTex", -2);
    ME::OffsetTextureY(m, id, 1);
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(-1, -1));
    // Other textures are untouched.
    EXPECT_EQ(m.GetTextureOffset("_BumpMap"), Vector2(0, 0));
}

TEST(MaterialExtensionsTest, OffsetWithModulusWrapsIntoRange) {
    struct Case {
        float start, offset, modulus, expected;
    };
    // The sum is wrapped, not the offset alone: 0.75 + 0.5 = 1.25 becomes 0.25. The rows with
    // negative sums need a wrap that stays positive, since std::fmod(-0.25, 1) would give -0.25
    // instead of 0.75.
    const Case cases[] = {
        {0.75f, 0.5f, 1, 0.25f}, {0.75f, -1, 1, 0.75f}, {0.25f, 0.25f, 1, 0.5f},
        {0, -0.25f, 1, 0.75f},   {1.5f, 2, 2, 1.5f},    {0, 3, 2, 1},
    };
    for (const auto& c : cases) {
        engine::Material m;
        ME::SetTextureOffsetX(m, "_MainTex", c.start);
        // A y of 9 exceeds each modulus in the table, so wrapping both axes by mistake would
        // change it.
        ME::SetTextureOffsetY(m, "_MainTex", 9);
        ME::OffsetTextureX(m, "_MainTex", c.offset, c.modulus);
        EXPECT_FLOAT_EQ(m.GetTextureOffset("_MainTex").x, c.expected) << c.start << " " << c.offset;
        EXPECT_EQ(m.GetTextureOffset("_MainTex").y, 9);
    }
    engine::Material m;
    ME::OffsetTextureX(m, engine::Material::PropertyToID("_MainTex"), -0.5f, 1);
    EXPECT_FLOAT_EQ(m.GetTextureOffset("_MainTex").x, 0.5f);
}

}  // namespace
