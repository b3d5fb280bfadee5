#pragma once
// How a window's frames are drawn, and the rule that picks it. No SDL here: the program parses
// the choice from its command line without loading the desktop backend, and the rule is tested
// as a table.
#include <optional>
#include <string_view>

namespace engine {

// What the player asks for (the window setting, `--renderer`).
enum class RendererChoice { Auto, Gpu, Software };

// How the frames reach the window: through SDL's GPU renderer (OpenGL, WebGL), or drawn by the
// engine's own rasteriser into the window's surface and shown as an image (no GL loaded).
enum class Presenter { Gpu, Software };

// "auto", "gpu" or "software"; nothing for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
const char* PresenterName(Presenter presenter);

// What the display says of itself, read once the window exists.
struct DisplayFacts {
    std::string_view videoDriver;       // SDL's name: "x11", "wayland", "dummy", "emscripten", ...
    bool directRendering = false;       // X11: the server offers DRI3, DRI2 or NV-GLX
    std::string_view alwaysSoftwareGl;  // LIBGL_ALWAYS_SOFTWARE, empty when unset
};

// The presenter for the choice. Auto takes the software presenter where GL would be drawn in
// software anyway: an X server without direct rendering (Xvfb, a remote display), GL forced to
// software (LIBGL_ALWAYS_SOFTWARE read as Mesa reads it), or a video driver with no GL at all
// (dummy); the GPU one everywhere else.
Presenter ChoosePresenter(RendererChoice choice, const DisplayFacts& facts);

}  // namespace engine
