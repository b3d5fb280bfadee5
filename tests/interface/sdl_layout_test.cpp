// The SDL window draws the same layout as the headless record: a panel over the HUD captured by
// both backends at 720 x 1280 shows the same colours at the places of its parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "assembly/interface_scene.h"
#include "engine/animation/animator.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/screen_capture.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/ui_helpers.h"
#include "interface/panels/rate_me_panel.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

namespace interface_test {
namespace {

struct Pixel {
    int r, g, b;
};
struct Frame {
    testpng::Image image;
    int width() const { return image.width; }
    Pixel At(int x, int y) const {
        const std::uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2]};
    }
};

Frame Load(const std::string& path) {
    return {testpng::Load(path)};
}

// Builds the interface on a backend, opens the rate-me panel, lets it come in and captures.
template <typename Backend>
Frame CaptureWith(Backend& backend, const std::string& path, std::vector<engine::Vector2>* probes) {
    engine::World world;
    backend.Attach(world);
    assembly::InterfaceScene ui;
    world.RegisterScene(0, [&](engine::World& w) { ui = assembly::BuildInterface(w); });
    world.LoadSceneNow(0);
    world.Step();
    ui.canvasManager->SetPoints(4242);
    RateMePanel& panel = *ui.canvasManager->ShowPanel<RateMePanel>();
    panel.OnStarButtonPressed(2);
    world.Step();
    // The window's frames last as long as the machine takes: put the panel at the end of its
    // coming in, so that both backends draw the same moment.
    panel.animator->Play("In", 1);
    world.Step();
    if (probes && probes->empty()) {
        // Places without text (the backends draw glyphs differently), in image pixels from the
        // top-left: the pause bar, beside the glyph of a lit and an unlit star, the platform
        // badge, the middle of the card, its lower left corner, the dimmed backdrop and the top
        // band beside the points.
        auto at = [&](const char* part, float dx) {
            engine::Vector2 c = engine::ui::ScreenCenter(world, part);
            probes->push_back({c.x + dx, 1280 - c.y});
        };
        at("Canvas/HUD/PauseButton/BarLeft", 0);
        at("RateMePanel/Window/Star1", -40);
        at("RateMePanel/Window/Star5", -40);
        at("Canvas/HUD/InitialButtons/GameServicesButton/Icon/Badge", 0);
        at("RateMePanel/Window", 0);
        probes->push_back({60, 990});
        probes->push_back({20, 640});
        probes->push_back({560, 30});
    }
    engine::ScreenCapture::CaptureScreenshot(world, path);
    world.Step();
    world.Shutdown();
    return Load(path);
}

TEST(SdlLayout, TheWindowShowsTheSameLayoutAsTheHeadlessRecord) {
    std::string error;
    engine::SdlBackend::Settings settings;
    settings.width = 720;
    settings.height = 1280;
    settings.vsync = false;
    auto sdl = engine::SdlBackend::Create(settings, &error);
    if (!sdl) GTEST_SKIP() << "no SDL video: " << error;
    test_support::TempDir dir;
    std::vector<engine::Vector2> probes;
    Frame window = CaptureWith(*sdl, dir / "sdl.png", &probes);
    sdl.reset();
    engine::HeadlessBackend headless;
    Frame record = CaptureWith(headless, dir / "headless.png", nullptr);
    ASSERT_EQ(window.width(), 720);
    ASSERT_EQ(window.image.height, 1280);
    ASSERT_EQ(record.width(), 720);
    if (const char* keep = std::getenv("ROWFALL_CAPTURE_DIR")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(dir / "sdl.png", std::string(keep) + "/sdl_rate_me.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The frame is not blank: a lit and an unlit star differ.
    Pixel lit = window.At(static_cast<int>(probes[1].x), static_cast<int>(probes[1].y));
    Pixel unlit = window.At(static_cast<int>(probes[2].x), static_cast<int>(probes[2].y));
    EXPECT_GT(std::abs(lit.b - unlit.b), 60);
    for (const engine::Vector2& p : probes) {
        Pixel a = window.At(static_cast<int>(p.x), static_cast<int>(p.y));
        Pixel b = record.At(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(a.r, b.r, 8) << p.x << "," << p.y;
        EXPECT_NEAR(a.g, b.g, 8) << p.x << "," << p.y;
        EXPECT_NEAR(a.b, b.b, 8) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace interface_test
