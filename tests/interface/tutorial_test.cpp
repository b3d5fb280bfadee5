// The one-time hints hide themselves after three seconds of real time.
#include <gtest/gtest.h>

#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

class TutorialTest : public InterfaceFixture {
  protected:
    template <typename T>
    T& OpenCounted() {
        T& panel = *canvas().template ShowPanel<T>();
        panel.OnHide.Add([this] { ++hides; });
        return panel;
    }
    // Shared by the panels a test opens: two panels hiding once each give 2, and so does one panel
    // hiding twice.
    int hides = 0;
};

TEST_F(TutorialTest, BothHintsHideThreeRealSecondsAfterTheirCreationEvenAtTimeScaleZero) {
    // Handles, because the test outlives the panels and has to see them turn false.
    engine::Handle<SwipeTutorialPanel> swipe = &OpenCounted<SwipeTutorialPanel>();
    engine::Handle<GameplayTutorialPanel> colours = &OpenCounted<GameplayTutorialPanel>();
    EXPECT_FLOAT_EQ(swipe->autoHideTime, 3.0f);
    world.time().SetTimeScale(0);
    world.Step(170);  // 2.83 s
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(swipe->animator->GetBool("Shown"));
    world.Step(12);  // 3.03 s
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(swipe->animator->GetBool("Shown"));
    // Destruction counts game time: they stay until the game runs again.
    world.Step(100);
    EXPECT_TRUE(swipe);
    EXPECT_EQ(hides, 2);
    world.time().SetTimeScale(1);
    // 41 frames are about 0.68 s at 60 frames a second; the 100 frames at time scale zero counted
    // for nothing.
    world.Step(41);
    EXPECT_FALSE(swipe);
    EXPECT_FALSE(colours);
}

TEST_F(TutorialTest, AHintHiddenAndDestroyedEarlyIsNotHiddenAgain) {
    engine::Handle<SwipeTutorialPanel> swipe = &OpenCounted<SwipeTutorialPanel>();
    world.Step(30);  // in
    TouchPart(*swipe, "Window/OkButton");
    EXPECT_EQ(hides, 1);
    world.Step(41);
    EXPECT_FALSE(swipe);
    // With the frames before it this makes over 4 s since the opening, so a routine outliving its
    // panel would show as a second hide.
    world.Step(180);  // well past the automatic hide
    EXPECT_EQ(hides, 1);
}

TEST_F(TutorialTest, AHintHiddenEarlyButStillThereIsHiddenAgainByItsRoutine) {
    engine::Handle<GameplayTutorialPanel> hint = &OpenCounted<GameplayTutorialPanel>();
    world.Step(30);
    TouchPart(*hint, "Window/OkButton");
    world.time().SetTimeScale(0);  // its destruction waits for game time
    // At least 190 frames since the opening, about 3.17 s, so the routine's three real seconds are
    // over.
    world.Step(160);
    EXPECT_EQ(hides, 2);
    EXPECT_TRUE(hint);
}

TEST_F(TutorialTest, TheSceneMayChangeTheAutoHideTime) {
    for (auto& t : canvas().panelTemplates) {
        // Changed on the template before the panel is opened, since the opened panel takes its
        // time from there; 55 frames are 0.92 s, 65 are 1.08 s.
        if (auto* s = dynamic_cast<SwipeTutorialPanel*>(t.Get())) s->autoHideTime = 1;
    }
    OpenCounted<SwipeTutorialPanel>();
    world.Step(55);
    EXPECT_EQ(hides, 0);
    world.Step(10);
    EXPECT_EQ(hides, 1);
}

}  // namespace
}  // namespace interface_test
