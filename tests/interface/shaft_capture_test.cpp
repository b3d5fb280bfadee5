// Each panel open over the shaft, drawn by the headless backend at 720 x 1280. With
// ROWFALL_CAPTURE_DIR set the frames are also written there as PNG files, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "assembly/shaft_scene.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/png_writer.h"
#include "gameplay/level_generator.h"
#include "gameplay/level_loader.h"
#include "interface/panels/gameplay_tutorial_panel.h"
#include "interface/panels/pause_panel.h"
#include "interface/panels/rate_me_panel.h"
#include "interface/panels/retry_panel.h"
#include "interface/panels/settings_panel.h"
#include "interface/panels/swipe_tutorial_panel.h"
#include "interface/panels/win_panel.h"
#include "support/interface_fixture.h"

namespace interface_test {
namespace {

class ShaftCaptureTest : public InterfaceFixture {
  protected:
    void BeforeInterface(engine::World& w) override {
        levels = LevelLoader::LoadLevelSet(std::filesystem::path(ROWFALL_ASSETS_DIR) / "levels");
        assembly::BuildShaftScene(w, levels, {false});
        options.ball = w.FindObjectOfType<Player>();
        options.confettiParent = &w.FindObjectOfType<engine::Camera>()->transform();
    }
    void SetUp() override {
        InterfaceFixture::SetUp();
        world.FindObjectOfType<LevelGenerator>()->Generate(levels.levelDefinitions.at(0));
        world.Step(60);  // the ball falls to the first rows
    }
    // The frame now; written out when asked for.
    engine::PixelBuffer Capture(const std::string& name) {
        engine::PixelBuffer frame = backend.RenderFrame(world);
        if (const char* dir = std::getenv("ROWFALL_CAPTURE_DIR")) {
            std::filesystem::create_directories(dir);
            std::string error;
            EXPECT_TRUE(engine::SavePng(frame, std::string(dir) + "/" + name + ".png", &error))
                << error;
        }
        return frame;
    }
    LevelSet levels;
};

// Compares red, green and blue each on its own and leaves alpha out. Against 252 the default
// tolerance of 6 takes 246 and up, a tolerance of 1 takes 251 to 253.
bool SameColour(engine::Color32 a, engine::Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(ShaftCaptureTest, EachPanelDrawsItsWindowOverTheShaft) {
    engine::PixelBuffer bare = Capture("hud");
    const std::vector<std::pair<std::string, std::function<Panel*()>>> panels = {
        {"pause", [&] { return canvas().ShowPanel<PausePanel>(); }},
        {"settings", [&] { return canvas().ShowPanel<SettingsPanel>(); }},
        {"retry", [&] { return canvas().ShowPanel<RetryPanel>(); }},
        {"win", [&] { return canvas().ShowPanel<WinPanel>(); }},
        {"rate_me", [&] { return canvas().ShowPanel<RateMePanel>(); }},
        {"swipe_tutorial", [&] { return canvas().ShowPanel<SwipeTutorialPanel>(); }},
        {"gameplay_tutorial", [&] { return canvas().ShowPanel<GameplayTutorialPanel>(); }},
    };
    for (const auto& [name, open] : panels) {
        // A handle, because the panel is destroyed before the loop body ends: the handle then
        // tests false, where a plain pointer would still hold the old address.
        engine::Handle<Panel> panel = open();
        world.Step(30);
        engine::PixelBuffer frame = Capture(name);
        // The window's top-left inner corner shows the card's paper colour, not the shaft.
        auto layout = engine::ui::LayoutOf(Part(*panel, "Window"));
        // The layout's y grows upwards and the image's downwards, so yMax is the window's top edge
        // and the row is 1280 minus y: a corner at y = 1000 lies in row 280.
        engine::Vector2 corner =
            layout->toScreen.Apply({layout->rect.xMin() + 12, layout->rect.yMax() - 12});
        int x = static_cast<int>(corner.x), y = 1280 - static_cast<int>(corner.y);
        EXPECT_TRUE(SameColour(frame.At(x, y), {252, 252, 255, 255})) << name;
        // The tight tolerance asks only that the bare shaft is not paper-coloured at this spot; a
        // channel at 250 already counts as different.
        EXPECT_FALSE(SameColour(bare.At(x, y), {252, 252, 255, 255}, 1)) << name;
        panel->Hide();
        // Destruction waits for game time, which an open panel may have stopped; a panel still
        // there would fail the check below.
        world.time().SetTimeScale(1);
        world.Step(45);
        ASSERT_FALSE(panel) << name;
    }
}

TEST_F(ShaftCaptureTest, LogoCountdownConfettiAndFade) {
    // Game time stands still, yet the logo has to cover the screen after 30 frames, so its coming
    // in must not depend on game time.
    world.time().SetTimeScale(0);
    ui.logo->Show();
    world.Step(30);
    engine::PixelBuffer logo = Capture("logo");
    EXPECT_TRUE(SameColour(logo.At(20, 640), {252, 252, 255, 255}));  // the logo covers all
    Touch(ui.logo->gameObject());
    world.Step(40);
    ui.countdown->Show();
    world.Step(20);
    Capture("countdown");
    canvas().ShootConfetti();
    world.Step(30);
    EXPECT_GT(engine::BuildDrawList(world).stats.particles, 0);
    Capture("confetti");
    canvas().FadeOut();
    world.Step(15);
    engine::PixelBuffer fading = Capture("fade");
    // The middle of the frame; red below 160 after 15 frames shows the fade darkening the picture.
    EXPECT_LT(fading.At(360, 640).r, 160);
}

}  // namespace
}  // namespace interface_test
