#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/headless/headless_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_helpers.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::UiFixture;

class EventSystemTest : public UiFixture {
  protected:
    EventSystem& events() { return world.GetSystem<EventSystem>(); }
};

TEST_F(EventSystemTest, TheTopMostGraphicTakesTheHit) {
    int under = 0, over = 0;
    ButtonBox("Under", 100, 100, 100, 100, &under);
    ButtonBox("Over", 130, 100, 100, 100, &over);  // a later sibling draws on top
    // Under spans x 50 to 150 and Over 80 to 180, so x = 120 lies in both and x = 60 only in
    // Under.
    EXPECT_TRUE(events().Tap({120, 100}));
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(events().Tap({60, 100}));
    EXPECT_EQ(under, 1);
    EXPECT_FALSE(events().Tap({400, 400}));
    // The list holds covered graphics too, with the topmost in front.
    EXPECT_EQ(events().RaycastAll({120, 100}).size(), 2u);
    EXPECT_EQ(events().RaycastAll({120, 100}).front().gameObject->Name(), "Over");
}

TEST_F(EventSystemTest, AHitOnAChildReachesTheControlAbove) {
    int clicks = 0;
    GameObject& button = ButtonBox("Play", 100, 100, 100, 100, &clicks);
    // The label is centred in the button, so its text is the topmost graphic at (100, 100) and the
    // click has to climb to the parent.
    GameObject& label = Box("Label", 50, 50, 80, 30, &button.transform());
    label.AddComponent<Text>().text = "Play";
    EXPECT_EQ(events().RaycastAll({100, 100}).front().gameObject, &label);
    EXPECT_TRUE(events().Tap({100, 100}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WhatCoversAControlDecidesWhetherItIsReached) {
    int clicks = 0;
    ButtonBox("Pause", 100, 100, 100, 100, &clicks);
    // Centred at (360, 640) with the full screen size, and created after the button, so it lies on
    // top of it.
    GameObject& cover = Box("Fade", 360, 640, 720, 1280);
    auto& image = cover.AddComponent<Image>();
    EXPECT_FALSE(events().Tap({100, 100}));  // a full-screen image catches the hit
    image.raycastTarget = false;
    EXPECT_TRUE(events().Tap({100, 100}));
    image.raycastTarget = true;
    auto& group = cover.AddComponent<CanvasGroup>();
    // Each way of letting the hit through is undone before the next, so every successful tap has a
    // single cause.
    group.blocksRaycasts = false;
    EXPECT_TRUE(events().Tap({100, 100}));
    group.blocksRaycasts = true;
    cover.SetActive(false);
    EXPECT_TRUE(events().Tap({100, 100}));
    EXPECT_EQ(clicks, 3);
    // A control that does not take presses still swallows the hit.
    int below = 0;
    ButtonBox("Blocked", 100, 100, 100, 100, &below).GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(events().Tap({100, 100}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, HigherCanvasesCatchHitsFirst) {
    int low = 0, high = 0;
    GameObject& overlayObject = world.CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    ButtonBox("High", 100, 100, 100, 100, &high, &overlayObject.transform());
    ButtonBox("Low", 100, 100, 100, 100, &low);
    // The canvases overlap at the same point, so only the sorting order decides which button is
    // hit.
    overlay.sortingOrder = 5;
    EXPECT_TRUE(events().Tap({100, 100}));
    EXPECT_EQ(high, 1);
    overlay.sortingOrder = -5;
    EXPECT_TRUE(events().Tap({100, 100}));
    EXPECT_EQ(low, 1);
    // The canvas list runs from the lowest order up, so the overlay at -5 comes first.
    EXPECT_EQ(events().canvases().front(), &overlay);
}

TEST_F(EventSystemTest, TouchesPressControlsThroughTheFrame) {
    HeadlessBackend backend;
    backend.Attach(world);
    int clicks = 0;
    GameObject& pause = ButtonBox("Pause", 100, 100, 100, 100, &clicks);
    int toggles = 0;
    GameObject& sound = Box("Sound", 400, 100, 100, 100);
    sound.AddComponent<Image>();
    sound.AddComponent<Toggle>().onValueChanged.AddListener([&toggles](bool) { ++toggles; });

    events().recordClicks = true;
    backend.Tap(ui::ScreenCenter(world, "Canvas/Pause"));
    // The queued tap takes two frames: the finger goes down in this step and comes up in the next.
    world.Step();
    EXPECT_TRUE(pause.GetComponent<Button>()->isPressed());
    EXPECT_EQ(clicks, 0);  // the press counts when the finger comes up
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(pause.GetComponent<Button>()->isPressed());
    ASSERT_EQ(events().clicked.size(), 1u);
    EXPECT_EQ(events().clicked[0].Get(), pause.GetComponent<Button>());

    // Leaving the control before lifting the finger is no press.
    backend.Drag({100, 100}, {300, 300}, 3);
    // The drag starts at the button's centre and ends at (300, 300), outside its 50 to 150 box.
    world.Step(5);
    EXPECT_EQ(clicks, 1);
    // The mouse presses too while no finger is on the screen.
    backend.Click({400, 100});
    world.Step(2);
    EXPECT_EQ(toggles, 1);
    // The toggle starts on, so one accepted click leaves it off.
    EXPECT_FALSE(sound.GetComponent<Toggle>()->isOn());
    events().processMouse = false;
    backend.Click({400, 100});
    world.Step(2);
    EXPECT_EQ(toggles, 1);
}

TEST_F(EventSystemTest, TheStructureVersionMovesWhenAPartOfTheUiComesOrGoes) {
    EventSystem& ev = events();
    std::uint64_t seen = ev.structureVersion();
    // Each step must move the version (true) or leave it (false).
    auto moved = [&] {
        const std::uint64_t now = ev.structureVersion();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    GameObject& panel = Box("Panel", 360, 640, 400, 400);
    EXPECT_TRUE(moved());
    int clicks = 0;
    GameObject& ok = ButtonBox("Ok", 100, 100, 100, 50, &clicks, &panel.transform());
    EXPECT_TRUE(moved());
    // What only changes how the UI looks or where it is leaves it.
    ok.GetComponent<RectTransform>()->anchoredPosition = {120, 100};
    ok.GetComponent<Image>()->color = Color(1, 0, 0, 1);
    // Runs whole frames, so that work done per frame is also shown to leave the version alone.
    world.Step(2);
    EXPECT_FALSE(moved());
    panel.SetActive(false);
    EXPECT_TRUE(moved());
    panel.SetActive(true);
    EXPECT_TRUE(moved());
    ok.GetComponent<Button>()->SetEnabled(false);
    EXPECT_TRUE(moved());
    // A plain object (no RectTransform) getting a control counts too.
    GameObject& plain = world.CreateObject("Plain", &panel.transform());
    // Being a child of a panel is not enough: an object with neither a RectTransform nor a control
    // leaves the version as it is.
    EXPECT_FALSE(moved());
    plain.AddComponent<Button>();
    EXPECT_TRUE(moved());
    world.Destroy(ok);
    EXPECT_FALSE(moved());  // destroyed at the end of the frame
    world.Step();
    EXPECT_TRUE(moved());
}
