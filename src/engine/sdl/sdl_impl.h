#pragma once
// The desktop backend's state, shared by its files (one concern each: the window in
// sdl_backend.cpp, input, text, audio, pacing, drawing, capture). Internal to this folder.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_frame.h"
#include "engine/input/key_code.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_files.h"
#include "engine/render/pixel_buffer.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_text_cache.h"

namespace engine {

namespace sdl_detail {

// SDL_TOUCH_MOUSEID as a plain value: mouse events SDL made from a touch.
constexpr Uint32 kTouchMouseId = static_cast<Uint32>(-1);

bool EnvSet(const char* name);
void SetWindowIcons(SDL_Window* window, std::span<const WindowIcon> icons);
// Whether the window's display offers direct rendering for GL (an X server with DRI3, DRI2 or
// NV-GLX); false on other displays and where the X11 headers were not at hand.
bool OffersDirectRendering(SDL_Window* window);
// The window surface's layout as the rasteriser's, when it is one it can draw into (32-bit
// pixels, 8-bit channels).
bool AsPixelFormat(const SDL_PixelFormat* format, PixelFormat& out);
KeyCode ToKeyCode(SDL_Keycode k);
SDL_Color ToSdl(Color c);

}  // namespace sdl_detail

struct SdlBackend::Impl {
    Settings settings;
    SDL_Window* window = nullptr;
    Presenter presenter = Presenter::Gpu;
    SDL_Renderer* renderer = nullptr;  // the GPU presenter's
    // The software presenter's: where the rasteriser draws when the window's surface has a
    // layout it cannot draw into (then copied to it), else none; and where it drew last.
    SDL_Surface* staging = nullptr;
    PixelTarget drawn;
    // The pixels that hold the picture on the screen (only what changed is drawn again there).
    const void* holding = nullptr;
    bool surfaceFailureLogged = false;
    std::int64_t drawnSinceTrim = 0;
    bool ttf = false;
    bool fontMissingLogged = false;
    bool audio = false;
    std::unique_ptr<sdl_detail::MixerOutput> mixer;
    // The world's output from the start; the mixer behind it opens after the first frame.
    sdl_detail::LateOutput output;
    int polls = 0;
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, style)
    sdl_detail::TextCache texts;
    // The font files, read once: a font at a new size opens from memory.
    std::map<int, std::vector<std::uint8_t>> fontBytes;  // by style
    // This frame's list and the last one shown, their storage kept from frame to frame.
    DrawList list, shown;
    std::vector<SDL_Vertex> vertices;
    // Draw the next frame even if it equals the last one shown (the window was uncovered,
    // resized or shown again).
    bool redraw = true;
    Uint64 lastShownAt = 0;
    std::size_t framesShown = 0;
    std::int64_t frame = 0;
    std::int64_t lastTrim = 0;
    std::int64_t lastDrawn = 0;  // the frame whose picture is on the screen
    SDL_Haptic* haptic = nullptr;
    Uint64 lastCounter = 0;
    // Pacing: when the last frame was shown, in performance-counter ticks.
    Uint64 lastPresent = 0;
    double refreshSeconds = 1.0 / 60.0;
    bool quit = false;
    bool focusLost = false;
    int pixelWidth = 0, pixelHeight = 0;

    struct Finger {
        int id;
        Vector2 position;
    };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;
    int nextFingerId = 0;
    std::vector<FingerSample> released;
    std::vector<KeyCode> held, pressed, releasedKeys;
    Vector2 mouse;
    bool mouseHeld[3] = {false, false, false};
    bool mousePressed[3] = {false, false, false};
    bool mouseReleased[3] = {false, false, false};
    Vector2 scroll;
    // Game controllers: those plugged in, by joystick instance id; the first one opened drives
    // the stick and the pad's buttons.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    Vector2 stick;  // raw, -1..1
    InputFrame report;

    ~Impl();
    // Text (sdl_text.cpp).
    TTF_Font* Font(int px, FontStyle style);
    void DrawText(const engine::DrawText& t);
    // Input (sdl_input.cpp).
    Vector2 ToPixels(float nx, float ny) const;
    void OpenControllers();
    void CloseControllers();
    // Window (sdl_backend.cpp).
    void MeasureOutput();
    void UpdateSize(World& world);
    // What the first frame does not need: sound, game controllers, the rumble motor.
    void OpenLate();
    bool Rumble();
    // Pacing (sdl_pacing.cpp).
    void Pace();
    void ReadRefreshRate();
    // Drawing and capture (sdl_render.cpp, sdl_software.cpp, sdl_capture.cpp).
    void DrawFrame();
    void FlushGeometry();
    PixelRect Damage() const;
    bool DrawSoftware(PixelRect& damage);
    void ShowSoftware(const PixelRect& damage);
    bool ReadDrawn(PixelBuffer& pixels, std::string& error);
    void Capture(World& world);
};

}  // namespace engine
