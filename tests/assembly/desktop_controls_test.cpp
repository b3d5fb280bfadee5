#include "assembly/desktop_controls.h"

#include "engine/input/input_frame.h"
#include "support/interface_fixture.h"

namespace {

// The interface with the keys and focus bound as the game binds them: the HUD's pause button
// opens the pause panel.
class DesktopControlsTest : public interface_test::InterfaceFixture {
  protected:
    void AfterInterface(engine::World& w) override {
        auto& controls =
            w.CreateObject("DesktopControls").AddComponent<assembly::DesktopControls>();
        controls.pauseButton = ui.pauseButton;
        ui.pauseButton->onClick.AddPersistentListener(
            *ui.canvasManager, [](CanvasManager& c) { c.ShowPanel<PausePanel>(); });
        this->controls = &controls;
    }
    int OpenPanels() { return static_cast<int>(world.FindObjectsOfType<PausePanel>().size()); }
    void LoseFocus() {
        engine::InputFrame frame;
        frame.focusLost = true;
        backend.Queue(frame);
        world.Step();
    }
    assembly::DesktopControls* controls = nullptr;
};

TEST_F(DesktopControlsTest, EscapeOpensThePausePanelAndASecondEscapeClosesIt) {
    backend.PressKey(engine::KeyCode::Escape);
    world.Step(2);
    ASSERT_NE(controls->OpenPausePanel(), nullptr);
    EXPECT_EQ(world.time().timeScale(), 0);
    backend.PressKey(engine::KeyCode::Escape);
    world.Step(2);
    EXPECT_EQ(controls->OpenPausePanel(), nullptr);
    EXPECT_EQ(world.time().timeScale(), 1);
    world.Step(60);
    EXPECT_EQ(OpenPanels(), 0);
    // P does the same.
    backend.PressKey(engine::KeyCode::P);
    world.Step(2);
    EXPECT_NE(controls->OpenPausePanel(), nullptr);
}

TEST_F(DesktopControlsTest, LosingTheFocusPausesOnceAndNeverResumesByItself) {
    LoseFocus();
    ASSERT_NE(controls->OpenPausePanel(), nullptr);
    EXPECT_EQ(world.time().timeScale(), 0);
    LoseFocus();  // already paused: no second panel
    world.Step(120);
    EXPECT_EQ(OpenPanels(), 1);
    EXPECT_EQ(world.time().timeScale(), 0);
}

}  // namespace
