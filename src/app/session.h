#pragma once
// The world on its backend (a window when one can open, else headless) with the game scene
// loaded, and the one way the built-in player's touches reach it.
#include <memory>

#include "app/auto_player.h"
#include "engine/core/world.h"
#include "engine/input/input_track.h"
#include "engine/sdl/renderer_choice.h"
#include "gameplay/level_definition.h"

namespace engine {
class HeadlessBackend;
class WindowBackend;
}  // namespace engine

namespace rowfall {

// A display is named for SDL to open a window on.
bool HasDisplay();

class Session {
  public:
    // screen: the screen to play on (a replay's); the window's own, or 720 x 1280, without one.
    // renderer: how a window is drawn.
    Session(bool wantWindow, bool fixedStep, const engine::ScreenState* screen = nullptr,
            engine::RendererChoice renderer = engine::RendererChoice::Auto);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Load(const LevelSet& levels);
    bool Windowed() const { return window_ != nullptr; }
    // The built-in player's finger, to whichever backend runs: the same call for both.
    void Touch(const AutoPlayer::Finger& f);
    // The application sent to the background (a hidden page): the game pauses as on a focus loss.
    void SendToBackground();

    engine::World world;

  private:
    std::unique_ptr<engine::WindowBackend> window_;
    std::unique_ptr<engine::HeadlessBackend> headless_;
};

}  // namespace rowfall
