#pragma once
// The desktop backend: an SDL2 window drawn from the frame's draw list by one of two presenters
// (SDL's GPU renderer with SDL_RenderGeometry and SDL_ttf, or the engine's software rasteriser
// straight into the window's surface), touch and mouse drags as fingers, the keyboard, SDL2_mixer
// sound, and screen captures of what was drawn. Everything SDL stays in this file's
// implementation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/backend.h"
#include "engine/math/vector.h"
#include "engine/sdl/renderer_choice.h"

namespace engine {

class World;

// One image of a window's icon: width x height ARGB pixels (not premultiplied), rows from the top.
struct WindowIcon {
    int width = 0;
    int height = 0;
    const std::uint32_t* argb = nullptr;
};

// What a program holds of a windowed backend: every call it makes, all virtual and declared here
// in full, so that a program that loads the desktop backend as a module (sdl_module.h) needs
// nothing of the module's own code, not even its type's description.
class WindowBackend : public Backend {
  public:
    // Makes this the world's backend: screen size and density, sound output, device mode.
    virtual void Attach(World& world) = 0;
    virtual void Detach(World& world) = 0;
    // A synthetic finger for the built-in player, delivered through the platform's own event
    // queue so that it takes the same path as a real finger. Position in window pixels, origin
    // bottom-left.
    enum class FingerAction { Down, Move, Up };
    virtual void PushFinger(FingerAction action, Vector2 pixels) = 0;
    // The application going to the background (a page whose tab is hidden), through the same
    // queue: the game takes it as a loss of focus.
    virtual void PushBackground() = 0;
    // Whether sound could be opened, which it is once the first frame has been shown (the game
    // goes on silently without it).
    virtual bool hasAudio() const = 0;
};

class SdlBackend final : public WindowBackend {
  public:
    struct Settings {
        std::string title = "Rowfall";
        int width = 540;  // window size in screen coordinates, portrait
        int height = 960;
        bool vsync = true;
        // Never show frames faster than the display refreshes (off only to time the drawing).
        bool pace = true;
        // Ask for a multisampled window (4 samples) where the display offers one. Off by default:
        // every edge the draw list makes is feathered already, and on software GL four samples
        // cost three times the frame.
        bool multisample = false;
        // Longest real frame accepted; a longer stall (a dragged window) counts as this long.
        double maxFrameSeconds = 0.25;
        // Above 0, every frame advances exactly this much real time, however long it took:
        // a frame number then means the same moment of play on any machine (scripted runs).
        double fixedFrameSeconds = 0;
        // The window's class (X11 WM_CLASS, Wayland app id), by which desktops tie the window to
        // the desktop entry whose StartupWMClass names it; empty: the program's file name. A
        // class set in SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS wins.
        std::string windowClass;
        // The window's icon at the sizes docks and task switchers pick from; read by Create only.
        std::span<const WindowIcon> icons;
        // How frames are drawn (renderer_choice.h): auto takes the software presenter where GL
        // would be software anyway. A GPU renderer that cannot be made falls back to software.
        RendererChoice renderer = RendererChoice::Auto;
    };

    // Opens the window on the display the environment names (DISPLAY, WAYLAND_DISPLAY, or the
    // SDL_VIDEODRIVER chosen), or returns nullptr with the reason when that display cannot be
    // reached or no window can be made. Sound and game controllers open once the first frame
    // is shown (hasAudio() is false until then); without a sound device the game goes on
    // silently after one log line. Frames are shown no faster than the display refreshes (vsync,
    // else a timer).
    static std::unique_ptr<SdlBackend> Create(const Settings& settings, std::string* error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Attach(World& world) override;
    void Detach(World& world) override;

    double NextFrameDelta() override;
    void PollInput(World& world) override;
    void Render(World& world) override;
    bool QuitRequested() const override;

    void PushFinger(FingerAction action, Vector2 pixels) override;
    void PushBackground() override;
    bool hasAudio() const override;
    // The presenter drawing the frames.
    Presenter presenter() const;
    // Text rasterised so far and kept now (a label that does not change is rasterised once):
    // with the GPU presenter lines, kept as textures; with the software one glyphs, kept by the
    // engine's glyph cache (shared by the process).
    std::size_t textsRasterised() const;
    std::size_t textsCached() const;
    // Frames drawn and shown so far: a frame equal to the last one shown is not shown again.
    std::size_t framesShown() const;

  private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
