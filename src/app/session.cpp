#include "app/session.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/game_scene.h"
#include "app/window_icons.h"
#include "assembly/product.h"
#include "assembly/shaft_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/headless/headless_backend.h"
#include "engine/input/input_frame.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/sdl/sdl_module.h"
#include "services/tessel_unit.h"

#if defined(__EMSCRIPTEN__)
#include "platform/web/browser.h"
#endif

namespace rowfall {

bool HasDisplay() {
#if defined(__EMSCRIPTEN__)
    // A page has its canvas; node has nothing to show.
    return engine::web::InBrowser();
#else
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
#endif
}

namespace {

// The program's own warnings, in its own words, shown unless only errors are wanted.
void Warn(const std::string& text) {
    if (engine::Log::Threshold() <= engine::LogLevel::Warning)
        std::fprintf(stderr, "rowfall: %s\n", text.c_str());
}

}  // namespace

Session::Session(bool wantWindow, bool fixedStep, const engine::ScreenState* screen,
                 engine::RendererChoice renderer) {
    if (wantWindow) {
        if (HasDisplay()) {
            std::string error;
            engine::SdlBackend::Settings settings;
            if (fixedStep) settings.fixedFrameSeconds = 1.0 / 60.0;
            settings.renderer = renderer;
            // The class is the desktop entry's name, which its StartupWMClass repeats.
            settings.windowClass = ProductIdentity().packageIdentifier;
#if !defined(__EMSCRIPTEN__)
            // A page has no window of its own to put an icon on.
            settings.icons = WindowIcons();
#endif
            if (screen) {
                settings.width = screen->width;
                settings.height = screen->height;
            }
#if defined(__EMSCRIPTEN__)
            // The browser paces the frames, and the page sizes the canvas.
            settings.pace = false;
            engine::web::CanvasSize(settings.width, settings.height);
            if (settings.width <= 0 || settings.height <= 0) {
                settings.width = 390;
                settings.height = 844;
            }
#endif
            window_ = engine::OpenSdlBackend(settings, &error);
            if (!window_) Warn(error + "; running headless");
        } else {
            Warn("no display found; running headless");
        }
    }
    if (window_) {
        window_->Attach(world);
    } else {
        engine::Device::SetHeadless(true);
        engine::HeadlessBackend::Settings settings{.recordDraws = false};
        if (screen) {
            settings.width = screen->width;
            settings.height = screen->height;
            settings.dpi = screen->dpi;
            settings.orientation = screen->orientation;
        }
        headless_ = std::make_unique<engine::HeadlessBackend>(settings);
        headless_->Attach(world);
    }
}

Session::~Session() {
    if (window_) window_->Detach(world);
    world.Shutdown();
}

void Session::Load(const LevelSet& levels) {
    LoadGameScene(world, levels);
}

void Session::SendToBackground() {
    if (window_) window_->PushBackground();
}

void Session::Touch(const AutoPlayer::Finger& f) {
    if (f.action == AutoPlayer::Action::None) return;
    if (window_) {
        using A = engine::WindowBackend::FingerAction;
        window_->PushFinger(f.action == AutoPlayer::Action::Down ? A::Down
                            : f.action == AutoPlayer::Action::Up ? A::Up
                                                                 : A::Move,
                            f.position);
    } else if (std::optional<engine::InputFrame> frame = f.AsInput()) {
        headless_->Queue(std::move(*frame));
    }
}

}  // namespace rowfall
