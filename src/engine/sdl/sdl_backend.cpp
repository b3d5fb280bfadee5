#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/frame_systems.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/glyph_rasterizer.h"
#include "engine/render/screen_effects.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

using sdl_detail::EnvSet;

bool sdl_detail::EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

namespace {

// The video drivers that put a window in front of a person. SDL falls back to others (an
// off-screen one) when the display cannot be reached; those would run a game nobody sees.
bool IsVisibleDriver(const char* driver) {
    // SDL_GetCurrentVideoDriver gives null when no video driver is running.
    if (!driver) return false;
    const std::string d = driver;
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

// Whether D-Bus could start a session bus for a program that has none named: its library runs
// dbus-launch, from its own folder (/usr/bin) or found on PATH.
bool CanLaunchSessionBus() {
    if (::access("/usr/bin/dbus-launch", X_OK) == 0) return true;
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        const std::string program = std::string(dir) + "/dbus-launch";
        if (::access(program.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

SdlBackend::Impl::~Impl() {
    CloseControllers();
    output.Close();
    mixer.reset();
    if (audio) Mix_CloseAudio();
    if (haptic) SDL_HapticClose(haptic);
    texts.Clear();
    for (auto& [key, font] : fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (ttf) TTF_Quit();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (staging) SDL_FreeSurface(staging);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

// The size of what is drawn in pixels: the renderer's output, or the window's surface (fetched
// again: a resized window has a new one).
void SdlBackend::Impl::MeasureOutput() {
    if (renderer) {
        SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
        pixelWidth = surface->w;
        pixelHeight = surface->h;
    } else {
#if SDL_VERSION_ATLEAST(2, 26, 0)
        SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
#else
        SDL_GetWindowSize(window, &pixelWidth, &pixelHeight);
#endif
    }
}

void SdlBackend::Impl::UpdateSize(World& world) {
    MeasureOutput();
    auto& screen = world.GetSystem<Screen>();
    screen.SetResolution(std::max(1, pixelWidth), std::max(1, pixelHeight));
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
    screen.SetReportedDpi(ddpi);
}

// Opened once the first frame has been shown, so that it need not wait for them: the audio
// device and the mixer (their libraries' set-up, a sound server's connection), and the game
// controller and haptic subsystems (a scan of the input devices). Sounds asked for before are
// held by the late output; controllers plugged in before are found by the scan.
void SdlBackend::Impl::OpenLate() {
    if (output.opened()) return;
    if (sdl_detail::OpenAudio()) {
        audio = true;
        mixer = std::make_unique<sdl_detail::MixerOutput>();
    }
    output.Open(mixer.get());
    // A rumble motor (a game controller, a phone) plays vibrations; without one the view shakes.
    // A game controller is optional: without the subsystem the keys and the mouse remain.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenControllers();
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
        haptic = SDL_HapticOpen(0);
        if (haptic && SDL_HapticRumbleInit(haptic) != 0) {
            SDL_HapticClose(haptic);
            haptic = nullptr;
        }
    }
}

bool SdlBackend::Impl::Rumble() {
    if (!haptic) return false;
    return SDL_HapticRumblePlay(haptic, 0.6f, 150) == 0;
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const Settings& settings, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");  // a left-button drag is a finger
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger makes no mouse events
    SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
    // SDL 2 reads the window's class from the environment only (no hint); a class set there
    // already wins, and the one set here is taken away once the window exists (or could not be
    // made), so that programs started later (a browser) do not inherit it.
    struct ClassInEnvironment {
        std::vector<const char*> setHere;
        void Forget() {
            for (const char* name : setHere) ::unsetenv(name);
            setHere.clear();
        }
        ~ClassInEnvironment() { Forget(); }
    } windowClass;
    if (!settings.windowClass.empty()) {
        for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
            if (EnvSet(name)) continue;
            ::setenv(name, settings.windowClass.c_str(), 1);
            windowClass.setHere.push_back(name);
        }
    }
    // Only the display the environment names: without this SDL would fall back to a driver
    // that draws nowhere when that display cannot be reached.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    if (!driverChosen) {
        if (EnvSet("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, EnvSet("DISPLAY") ? "wayland,x11" : "wayland");
        else if (EnvSet("DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // With no session bus named, SDL's D-Bus client asks for one to be started: where nothing
    // can start it, that is a fork and a failed run of dbus-launch at every start. Then SDL is
    // told of a bus that is not there, and does without, as it would anyway.
    const bool noBus = !EnvSet("DBUS_SESSION_BUS_ADDRESS") && !CanLaunchSessionBus();
    if (noBus) ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
    const int init = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Not left for the programs started later (a browser opening a link).
    if (noBus) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (init != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        const char* display = std::getenv("DISPLAY");
        return fail("cannot reach the display" +
                    (display && *display ? " " + std::string(display) : std::string()) + " (" +
                    why + ")");
    }
    if (!driverChosen && !IsVisibleDriver(SDL_GetCurrentVideoDriver())) {
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        SDL_Quit();
        return fail("no display to show a window on (only the " + driver + " video driver)");
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    constexpr Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto makeWindow = [&settings](Uint32 more) {
        return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                windowFlags | more);
    };
    // A plain window first: what it shows on decides the presenter, and a software one needs
    // no GL (SDL remakes the window for a GL renderer when one is made).
    impl->window = makeWindow(0);
    if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    const char* alwaysSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    const DisplayFacts facts{SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "",
                             sdl_detail::OffersDirectRendering(impl->window),
                             alwaysSoftware ? alwaysSoftware : ""};
    impl->presenter = ChoosePresenter(settings.renderer, facts);
    std::string gpuFailure;
    if (impl->presenter == Presenter::Gpu) {
        if (settings.multisample) {
            // Smoother edges where the display offers multisampled windows; else a plain one.
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
            if (SDL_Window* gl = makeWindow(SDL_WINDOW_OPENGL)) {
                SDL_DestroyWindow(impl->window);
                impl->window = gl;
            } else {
                SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
                SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
            }
        }
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
        if (!impl->renderer) {
            gpuFailure = SDL_GetError();
            impl->presenter = Presenter::Software;
            // The failed attempt may have remade the window for GL: a plain one draws better.
            if (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_OPENGL) {
                if (SDL_Window* plain = makeWindow(0)) {
                    SDL_DestroyWindow(impl->window);
                    impl->window = plain;
                }
            }
        }
    }
    if (impl->presenter == Presenter::Software) {
        // The surface is drawn by the engine and shown as an image (XShm on X11): without this
        // SDL would put it in a GL texture, loading the GL driver for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(impl->window))
            return fail(
                std::string("cannot draw in the window: ") + SDL_GetError() +
                (gpuFailure.empty() ? "" : " (no GPU renderer either: " + gpuFailure + ")"));
        if (!gpuFailure.empty())
            Log::Warning("no GPU renderer (" + gpuFailure + "); drawing in software");
    }
    SDL_SetWindowMinimumSize(impl->window, 360, 360);
    // Only now: a renderer that needs another kind of window makes SDL create it again, and the
    // new one reads the class afresh and has none of the old one's properties.
    windowClass.Forget();
    sdl_detail::SetWindowIcons(impl->window, settings.icons);
    if (impl->renderer) SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->ReadRefreshRate();
    impl->MeasureOutput();
    std::string how;
    bool vsync = false;
    if (impl->renderer) {
        SDL_RendererInfo renderer{};
        SDL_GetRendererInfo(impl->renderer, &renderer);
        how = std::string("gpu presenter (") + (renderer.name ? renderer.name : "unknown") +
              " renderer)";
        vsync = (renderer.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    } else {
        SDL_Surface* surface = SDL_GetWindowSurface(impl->window);
        how = std::string("software presenter (") +
              SDL_GetPixelFormatName(surface ? surface->format->format : 0) + " surface)";
    }
    Log::Info(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + how + ", " +
              std::to_string(impl->pixelWidth) + "x" + std::to_string(impl->pixelHeight) +
              " pixels, " + (vsync ? "vsync" : "no vsync") + ", " +
              std::to_string(static_cast<int>(1.0 / impl->refreshSeconds + 0.5)) + " Hz");
    // The software presenter draws text with the engine's glyphs: no font library to start.
    if (impl->renderer) {
        impl->ttf = TTF_Init() == 0;
        if (!impl->ttf) Log::Warning(std::string("text cannot be drawn: ") + TTF_GetError());
    }

    impl->lastCounter = SDL_GetPerformanceCounter();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

void SdlBackend::Attach(World& world) {
    world.SetBackend(this);
    CreateFrameSystems(world);
    Device::SetHeadless(false);
    impl_->UpdateSize(world);
    world.GetSystem<AudioSystem>().SetOutput(&impl_->output);
    Impl* impl = impl_.get();
    world.GetSystem<ScreenEffects>().SetHaptics([impl] { return impl->Rumble(); });
}

void SdlBackend::Detach(World& world) {
    // If another backend has been attached since, it stays in place.
    if (world.backend() == this) world.SetBackend(nullptr);
    // FindSystem and not GetSystem, so that detaching does not create a system just to clear it.
    if (auto* audio = world.FindSystem<AudioSystem>()) audio->SetOutput(nullptr);
    if (auto* effects = world.FindSystem<ScreenEffects>()) effects->SetHaptics(nullptr);
}

bool SdlBackend::hasAudio() const {
    return impl_->audio;
}

Presenter SdlBackend::presenter() const {
    return impl_->presenter;
}

std::size_t SdlBackend::textsRasterised() const {
    if (impl_->presenter == Presenter::Software) return GlyphCacheFigures().rasterised;
    return impl_->texts.rasterised();
}

std::size_t SdlBackend::textsCached() const {
    if (impl_->presenter == Presenter::Software) return GlyphCacheFigures().glyphs;
    return impl_->texts.size();
}

bool SdlBackend::QuitRequested() const {
    // Stays true once a quit event has been seen; World::quitRequested reads it.
    return impl_->quit;
}

}  // namespace engine
