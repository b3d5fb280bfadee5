#include "assembly/desktop_controls.h"

#include <cmath>
#include <functional>

#include "engine/input/input_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_helpers.h"
#include "gameplay/shaft_geometry.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "sdk/game_services/game_services_screen.h"
#include "support/game_harness.h"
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
        controls.canvas = ui.canvasManager;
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

// On a panel the focus starts on the first button that takes presses, the ring shows around it,
// the keys move it (skipping a continue that has run out) and Enter presses it.
TEST_F(DesktopControlsTest, EnterPressesTheFocusedButtonAndTheRingShowsIt) {
    RetryPanel& panel = *canvas().ShowPanel<RetryPanel>();
    int repeats = 0, retries = 0;
    panel.OnRepeatPress.Add([&] { ++repeats; });
    panel.OnRetryPress.Add([&] { ++retries; });
    world.Step(30);
    engine::Selectable* focused = controls->Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->gameObject().Name(), "RepeatButton");
    ASSERT_TRUE(controls->RingShown());
    const engine::Rect ring = controls->RingRect();
    const engine::Rect button = focused->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_TRUE(ring.Contains(button.center()));
    EXPECT_LT(ring.x, button.x);
    EXPECT_GT(ring.xMax(), button.xMax());

    backend.PressKey(engine::KeyCode::DownArrow);
    world.Step(2);
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "RetryButton");
    backend.PressKey(engine::KeyCode::UpArrow);
    world.Step(2);
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "RepeatButton");
    backend.PressKey(engine::KeyCode::Return);
    world.Step(2);
    EXPECT_EQ(repeats, 1);

    // Refused: the continue takes no presses, and the focus goes to the restart.
    panel.DisableRepeatButton();
    world.Step(2);
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "RetryButton");
    backend.PressKey(engine::KeyCode::UpArrow);
    world.Step(2);
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "RetryButton");  // nothing else to take it
    backend.PressKey(engine::KeyCode::Space);
    world.Step(2);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(repeats, 1);

    panel.Hide();
    world.Step(60);
    EXPECT_EQ(controls->Focused(), nullptr);
    EXPECT_FALSE(controls->RingShown());
}

// A player who taps never sees the ring: a touch hides it, the next key brings it back on the
// focused button, and the focus itself is kept meanwhile.
TEST_F(DesktopControlsTest, TheRingShowsOnlyWhileTheKeysLead) {
    canvas().ShowPanel<RetryPanel>();
    world.Step(30);
    ASSERT_TRUE(controls->RingShown());
    backend.Tap({1, 1});  // a corner with nothing to press
    world.Step(2);
    EXPECT_FALSE(controls->RingShown());
    ASSERT_NE(controls->Focused(), nullptr);
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "RepeatButton");
    backend.PressKey(engine::KeyCode::DownArrow);
    world.Step(2);
    EXPECT_TRUE(controls->RingShown());
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "RetryButton");
}

// The services' screen, made only once play is under way (none was there when the controls
// first looked), takes the focus when open; Escape closes it and pauses nothing. Destroyed and
// made again, the new one is found too.
TEST_F(DesktopControlsTest, AServicesScreenMadeLaterTakesTheFocusAndEscapeClosesIt) {
    world.Step(5);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("screen " + std::to_string(round + 1));
        auto& screen = sdk::game_services::GameServicesScreen::Of(world);
        world.Step(2);
        EXPECT_EQ(controls->Focused(), nullptr);  // made, but not open
        screen.Open("Achievements", {"First fall"});
        world.Step(2);
        ASSERT_NE(controls->Focused(), nullptr);
        EXPECT_TRUE(controls->Focused()->transform().IsChildOf(screen.transform()));
        backend.PressKey(engine::KeyCode::Escape);
        world.Step(2);
        EXPECT_FALSE(screen.IsOpen());
        EXPECT_EQ(controls->OpenPausePanel(), nullptr);
        world.Destroy(screen.gameObject());
        world.Step(2);
    }
}

// A rating prompt opened once play is under way (the controls have looked below the panels
// already) holds play: Escape answers it and pauses nothing; once it is gone Escape pauses again.
TEST_F(DesktopControlsTest, APromptOpenedLaterHoldsTheKeysUntilAnswered) {
    world.Step(5);
    RateMePanel* prompt = canvas().ShowPanel<RateMePanel>();
    ASSERT_NE(prompt, nullptr);
    world.Step(30);
    ASSERT_TRUE(prompt->IsHoldingPlay());
    backend.PressKey(engine::KeyCode::P);
    world.Step(2);
    EXPECT_EQ(controls->OpenPausePanel(), nullptr);  // held already: no pause on top
    backend.PressKey(engine::KeyCode::Escape);
    const engine::Handle<RateMePanel> answered(prompt);
    world.Step(60);
    EXPECT_TRUE(!answered || !answered->IsHoldingPlay());  // answered, and gone once hidden
    EXPECT_EQ(controls->OpenPausePanel(), nullptr);
    backend.PressKey(engine::KeyCode::Escape);
    world.Step(2);
    EXPECT_NE(controls->OpenPausePanel(), nullptr);
}

// A screen with nothing to press has no focus; a button made on it later takes the focus.
TEST_F(DesktopControlsTest, AButtonMadeOnAScreenWithNoneTakesTheFocus) {
    RetryPanel& panel = *canvas().ShowPanel<RetryPanel>();
    world.Step(30);
    for (engine::Button* b : panel.gameObject().GetComponentsInChildren<engine::Button>())
        world.Destroy(b->gameObject());
    world.Step(2);
    EXPECT_EQ(controls->Focused(), nullptr);
    world.Step(2);
    EXPECT_EQ(controls->Focused(), nullptr);
    engine::GameObject& extra = engine::ui::CreateUIObject(world, "Extra", &panel.transform());
    extra.AddComponent<engine::Button>();
    world.Step(2);
    ASSERT_NE(controls->Focused(), nullptr);
    EXPECT_EQ(controls->Focused()->gameObject().Name(), "Extra");
}

// The keys and a game controller slide the rows as a steady drag: while held the rows move at a
// steady speed each way, and once let go they coast to rest.
class SlideTest : public ::testing::Test {
  protected:
    // The hints have been seen: nothing stops the game at the first bounces.
    SlideTest() : game(Hinted()) {}
    static harness::Game::Options Hinted() {
        harness::Game::Options o;
        o.stored = {{"SwipeTutorialShown", 1}, {"GameplayTutorialShown", 1}};
        return o;
    }
    void SetUp() override {
        game.StartPlaying();
        // The ball out of the way, standing still: only the rows move.
        Player& ball = game.shaft.player();
        ball.isDead = true;
        ball.transform().SetPosition({0, 100, 0});
    }
    // Where the slides so far have put the first row.
    // Where the slides so far have put the first row (rows far from the ball catch up later).
    float Offset() {
        game.shaft.generator().CatchUpAllRows();
        return game.shaft.RowOffset(0);
    }
    // The rows' travel over the frames with the input held, then after letting go.
    float Travel(const std::function<void(engine::InputFrame&)>& hold, int frames) {
        harness::Shaft& shaft = game.shaft;
        const float start = Offset();
        for (int i = 0; i < frames; ++i) {
            engine::InputFrame input;
            hold(input);
            shaft.backend.Queue(input);
            shaft.world.Step();
        }
        return ShaftGeometry::Wrap(Offset() - start);  // the ring wraps every 30
    }
    float Coast() {
        harness::Shaft& shaft = game.shaft;
        shaft.backend.Queue(engine::InputFrame{});
        shaft.world.Step();
        const float start = Offset();
        shaft.Step(60);
        const float after = Offset();
        shaft.Step(10);
        EXPECT_NEAR(Offset(), after, 1e-3f);  // at rest
        return ShaftGeometry::Wrap(after - start);
    }
    harness::Game game;
};

TEST_F(SlideTest, KeysAndTheControllerSlideTheRowsSteadily) {
    struct Case {
        const char* what;
        std::function<void(engine::InputFrame&)> hold;
        float direction;
    } cases[] = {
        {"right arrow", [](engine::InputFrame& f) { f.keysHeld = {engine::KeyCode::RightArrow}; },
         1},
        {"A", [](engine::InputFrame& f) { f.keysHeld = {engine::KeyCode::A}; }, -1},
        {"d-pad left",
         [](engine::InputFrame& f) { f.keysHeld = {engine::KeyCode::GamepadDpadLeft}; }, -1},
        {"stick right",
         [](engine::InputFrame& f) {
             f.gamepadStick = {1, 0};
         },
         1},
    };
    for (const Case& c : cases) {
        const float first = Travel(c.hold, 10);
        const float second = Travel(c.hold, 10);
        // Steady: each way, at the same pace over the two halves.
        EXPECT_GT(first * c.direction, 0.5f) << c.what;
        EXPECT_NEAR(second, first, 0.35f) << c.what;
        const float coast = Coast();
        EXPECT_GE(coast * c.direction, 0.0f) << c.what;
        EXPECT_LT(std::fabs(coast), std::fabs(first)) << c.what;
    }
    // Half a lean of the stick, about half the speed.
    const float half = Travel([](engine::InputFrame& f) { f.gamepadStick = {0.5f, 0}; }, 10);
    Coast();
    const float full = Travel([](engine::InputFrame& f) { f.gamepadStick = {1, 0}; }, 10);
    EXPECT_NEAR(half / full, 0.5f, 0.15f);
}

}  // namespace
