// Opening panels by type, closing them in bulk, and the life of a hidden panel.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/canvas_group.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "interface/panels/tutorial_panel.h"
#include "interface/panels/win_panel.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

using PanelProtocolTest = InterfaceFixture;

// Follows a panel from its template to its destruction. ShowPanel clones the first matching
// template under the holder and sets the animator's "Shown"; Hide raises OnHide at once, clears
// "Shown" and leaves the object to be destroyed about 0.67 s of game time later. In that interval
// the panel is still a child of the holder, so this count includes it and CloseAllPanels can reach
// it. The tests keep handles, which turn false once their panel is destroyed, and step the world
// to let the delay pass.
std::size_t PanelsOpen(CanvasManager& c) {
    return c.panelHolder->children().size();
}

TEST_F(PanelProtocolTest, ShowPanelClonesUnderTheHolderAndShowsIt) {
    WinPanel* panel = canvas().ShowPanel<WinPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent(), canvas().panelHolder.Get());
    EXPECT_FALSE(panel->gameObject().IsTemplate());
    ASSERT_TRUE(panel->animator);  // fetched by the creation step during the clone
    // The clone must hold the animator on its own object; a handle still pointing at the
    // template's would animate the wrong one.
    EXPECT_EQ(panel->animator.Get(), panel->GetComponent<engine::Animator>());
    EXPECT_TRUE(panel->animator->GetBool("Shown"));
}

TEST_F(PanelProtocolTest, EveryCallMakesANewPanelDrawnInCreationOrder) {
    PausePanel* first = canvas().ShowPanel<PausePanel>();
    PausePanel* second = canvas().ShowPanel<PausePanel>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // An open panel of the same type is not reused: two calls give two objects, which are closed
    // and destroyed separately.
    EXPECT_NE(first->gameObject().InstanceId(), second->gameObject().InstanceId());
    ASSERT_EQ(PanelsOpen(canvas()), 2u);
    EXPECT_EQ(&canvas().panelHolder->children()[0]->gameObject(), &first->gameObject());
    // The order of the children is the order of drawing, so the second panel comes out on top of
    // the first.
    EXPECT_EQ(&canvas().panelHolder->children()[1]->gameObject(), &second->gameObject());
}

TEST_F(PanelProtocolTest, TheFirstTemplateOfTheTypeOrDerivedWins) {
    // Base types find the first derived template in array order.
    TutorialPanel* hint = canvas().ShowPanel<TutorialPanel>();
    ASSERT_NE(hint, nullptr);
    // Asking for the base type gives the swipe hint because its template stands before the other
    // tutorial templates. Reordering the array changes what such a call opens.
    EXPECT_NE(dynamic_cast<SwipeTutorialPanel*>(hint), nullptr);
    // Every template is a Panel, so this takes whichever stands first in the array.
    Panel* any = canvas().ShowPanel<Panel>();
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->GetComponent<Panel>(), any);
    // Showing works on copies: the templates must stay templates, or later calls would have
    // nothing clean to clone.
    for (auto& t : canvas().panelTemplates) EXPECT_TRUE(t->gameObject().IsTemplate());
}

TEST_F(PanelProtocolTest, NoTemplateOfTheTypeGivesNullAndMakesNothing) {
    // Empties the list of this test's own scene; the fixture builds a new one for each test.
    canvas().panelTemplates.clear();
    EXPECT_EQ(canvas().ShowPanel<PausePanel>(), nullptr);
    EXPECT_EQ(PanelsOpen(canvas()), 0u);
}

TEST_F(PanelProtocolTest, CloseAllPanelsHidesEveryOpenPanelOfTheTypeOnly) {
    canvas().CloseAllPanels<RetryPanel>();  // none open: nothing happens
    RetryPanel* a = canvas().ShowPanel<RetryPanel>();
    RetryPanel* b = canvas().ShowPanel<RetryPanel>();
    WinPanel* win = canvas().ShowPanel<WinPanel>();
    int hidden = 0, winHidden = 0;
    a->OnHide.Add([&] { ++hidden; });
    b->OnHide.Add([&] { ++hidden; });
    win->OnHide.Add([&] { ++winHidden; });
    // No step follows before the checks: the events and the animator flags have to change within
    // the call itself.
    canvas().CloseAllPanels<RetryPanel>();
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(winHidden, 0);
    EXPECT_FALSE(a->animator->GetBool("Shown"));
    EXPECT_FALSE(b->animator->GetBool("Shown"));
    EXPECT_TRUE(win->animator->GetBool("Shown"));
}

TEST_F(PanelProtocolTest, AHiddenPanelIsFoundAndHiddenAgainUntilItIsDestroyed) {
    engine::Handle<RetryPanel> panel = canvas().ShowPanel<RetryPanel>();
    int hides = 0;
    panel->OnHide.Add([&] { ++hides; });
    panel->Hide();
    // Ten frames are a sixth of a second, well inside the destroy delay, so the panel is hidden
    // but still under the holder.
    world.Step(10);
    canvas().CloseAllPanels<RetryPanel>();
    // One from Hide and one from the bulk close, which does not pass over panels that are already
    // leaving. Listeners on OnHide must therefore bear being called twice.
    EXPECT_EQ(hides, 2);
}

TEST_F(PanelProtocolTest, HideTwiceRaisesOnHideTwiceAndDestroysAfterTheDelayOfGameTime) {
    engine::Handle<WinPanel> panel = canvas().ShowPanel<WinPanel>();
    int hides = 0;
    panel->OnHide.Add([&] { ++hides; });
    panel->Hide();
    panel->Hide();
    EXPECT_EQ(hides, 2);
    // Half the game speed: 0.6666 s of game time is 80 frames of 1/60 s.
    world.time().SetTimeScale(0.5f);
    // 78 frames at half speed are 0.65 s of game time, just short of the delay; the four after
    // them bring it to 0.683 s, just past it. The second Hide does not put off the end.
    world.Step(78);
    EXPECT_TRUE(panel);
    world.Step(4);
    EXPECT_FALSE(panel);
    EXPECT_EQ(PanelsOpen(canvas()), 0u);
}

TEST_F(PanelProtocolTest, AHiddenPanelWaitsWhileTheTimeScaleIsZero) {
    engine::Handle<WinPanel> panel = canvas().ShowPanel<WinPanel>();
    panel->Hide();
    world.time().SetTimeScale(0);
    // Over three seconds of real time and none of game time, so the delay has not moved.
    world.Step(200);
    EXPECT_TRUE(panel);
    world.time().SetTimeScale(1);
    // 41 frames are 0.683 s, one frame more than the delay needs, so that rounding cannot decide
    // the result.
    world.Step(41);
    EXPECT_FALSE(panel);
}

TEST_F(PanelProtocolTest, AnOnHideHandlerMayDestroyThePanelAtOnce) {
    engine::Handle<WinPanel> panel = canvas().ShowPanel<WinPanel>();
    // The destruction is asked for while the panel is still in the middle of hiding; it takes
    // effect in the step below.
    panel->OnHide.Add([&] { world.Destroy(panel->gameObject()); });
    canvas().CloseAllPanels<WinPanel>();
    world.Step();
    EXPECT_FALSE(panel);
    world.Step(60);  // the later delayed destruction finds nothing left
}

TEST_F(PanelProtocolTest, AnOnHideHandlerMayDestroyThePanelImmediately) {
    engine::Handle<RetryPanel> first = canvas().ShowPanel<RetryPanel>();
    engine::Handle<RetryPanel> second = canvas().ShowPanel<RetryPanel>();
    int secondHides = 0;
    // Closing in bulk while the first one's listener tears down both panels at once.
    first->OnHide.Add([&] {
        // The first panel was created first, so its listener runs while the second is still
        // waiting for its turn. It destroys the second and then its own panel, whose event is
        // being raised at that moment, so neither the bulk close nor Hide may touch a panel again
        // without checking that it is alive.
        world.DestroyImmediate(second->gameObject());
        world.DestroyImmediate(first->gameObject());
    });
    second->OnHide.Add([&] { ++secondHides; });
    canvas().CloseAllPanels<RetryPanel>();
    world.Step(60);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(secondHides, 0);  // destroyed before its turn: skipped, not touched
}

TEST_F(PanelProtocolTest, OpenPanelsGoWithTheSceneOnAReload) {
    engine::Handle<RetryPanel> retry = canvas().ShowPanel<RetryPanel>();
    engine::Handle<SwipeTutorialPanel> hint = canvas().ShowPanel<SwipeTutorialPanel>();
    // Taken before the reload, since the scene builder overwrites ui and canvas() then returns the
    // new manager.
    engine::Handle<CanvasManager> old = &canvas();
    // Starts a fade in the old scene, so that the transparent background checked below shows that
    // nothing of it carries over.
    canvas().FadeOut();
    // A retry press reloads the scene from the panel's own listener.
    retry->OnRetryPress.Add([&] { world.LoadScene(0); });
    retry->OnRetryButtonPressed();
    // The reload asked for by the listener happens in this step, after the press has returned.
    world.Step();
    EXPECT_FALSE(retry);
    EXPECT_FALSE(hint);
    EXPECT_FALSE(old);
    ASSERT_NE(ui.canvasManager, nullptr);
    EXPECT_EQ(canvas().panelHolder->children().size(), 0u);
    EXPECT_EQ(canvas().fadingBackground->color, CanvasManager::transparentColor);
    world.Step(200);  // the old hint's wait ended with it
    EXPECT_NE(canvas().ShowPanel<WinPanel>(), nullptr);
}

TEST_F(PanelProtocolTest, TheHideSoundPlaysOnceAtTheOriginAtFullVolume) {
    auto clip = engine::AudioClip::Silence("PanelHide", 0.2f);
    // Set on the templates before the panel is shown, because the clone takes its sound from them.
    for (auto& t : canvas().panelTemplates) t->hideSound = clip;
    auto& audio = world.GetSystem<engine::AudioSystem>();
    WinPanel* panel = canvas().ShowPanel<WinPanel>();
    // Counted after opening, so the difference is down to the hiding alone.
    std::size_t before = audio.totalPlays();
    panel->Hide();
    ASSERT_EQ(audio.totalPlays(), before + 1);
    const engine::AudioPlay& play = audio.plays().back();
    EXPECT_EQ(play.clipName, "PanelHide");
    ASSERT_TRUE(play.position.has_value());
    EXPECT_EQ(*play.position, engine::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(play.volume, 1.0f);
    // Without a sound nothing plays.
    for (auto& t : canvas().panelTemplates) t->hideSound = nullptr;
    // A new panel is needed: the one above was cloned while the templates still had the clip.
    canvas().ShowPanel<WinPanel>()->Hide();
    EXPECT_EQ(audio.totalPlays(), before + 1);
}

TEST_F(PanelProtocolTest, APanelComesInAndGoesOutWithinTheDestroyDelay) {
    engine::Handle<WinPanel> panel = canvas().ShowPanel<WinPanel>();
    auto& group = *panel->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    world.Step(30);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts);
    panel->Hide();
    world.Step(1);
    EXPECT_FALSE(group.blocksRaycasts);  // touches go through a leaving panel
    world.Step(30);                      // half a second: out, still there
    // Must hold before the next line, since group refers to a component of the panel. 31 frames
    // are about 0.52 s, so the fade ends before the destruction at about 0.67 s.
    ASSERT_TRUE(panel);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

}  // namespace
}  // namespace interface_test
