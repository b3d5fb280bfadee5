#pragma once
// The backend with no display, audio or window: a fixed real step per frame (so runs repeat
// exactly), input from a script, drawing into a record (what was drawn, and the texts shown),
// and screen captures rendered in software into PNG files.
//
//   World world;
//   HeadlessBackend backend;
//   backend.Attach(world);
//   backend.Drag({100, 600}, {300, 600}, 10);   // 12 frames: began, 10 moves, ended
//   world.Step(12);
#include <deque>
#include <string>
#include <vector>

#include "engine/core/backend.h"
#include "engine/input/input_frame.h"
#include "engine/input/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

class World;

class HeadlessBackend final : public Backend {
  public:
    struct Settings {
        double frameSeconds = 1.0 / 60.0;  // real time per frame
        int width = 720;
        int height = 1280;
        float dpi = 0;  // as the platform reports it; 0 leaves the screen's fallback in effect
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        // Build the draw record every frame (captures build it regardless).
        bool recordDraws = true;
    };

    HeadlessBackend() : HeadlessBackend(Settings{}) {}
    // Throws ArgumentOutOfRangeException for a frame step that is not above 0 or a screen size
    // below 1.
    explicit HeadlessBackend(Settings settings);

    // Makes this the world's backend, creates the frame systems and sets the world's screen.
    void Attach(World& world);
    const Settings& settings() const { return settings_; }

    double NextFrameDelta() override { return settings_.frameSeconds; }
    void PollInput(World& world) override;
    void Render(World& world) override;
    bool QuitRequested() const override { return quit_; }
    void RequestQuit() { quit_ = true; }

    // --- scripted input: frames play one per frame in the order queued; each helper starts
    // from where the script before it left fingers, keys and the mouse ---
    void Queue(const InputFrame& frame);
    // The same, taking the frame's storage (a frame made for the call: a player's touch).
    void Queue(InputFrame&& frame);
    // n frames with nothing changing.
    void Idle(int frames = 1);
    // A finger down for one frame, up the next (2 frames).
    void Tap(Vector2 point, int fingerId = 0);
    // A finger down at from (Began), moved in `frames` equal steps to `to` (Moved each frame),
    // then lifted there (Ended): frames + 2 frames. Throws ArgumentOutOfRangeException for
    // frames below 1.
    void Drag(Vector2 from, Vector2 to, int frames, int fingerId = 0);
    // Down one frame, released the next (2 frames).
    void PressKey(KeyCode key);
    // Held for `frames` frames, released in the next.
    void HoldKey(KeyCode key, int frames);
    void MoveMouse(Vector2 position);
    // Left button down one frame at point, up the next (2 frames).
    void Click(Vector2 point);
    std::size_t pendingInputFrames() const { return script_.size(); }

    // --- what was drawn ---
    int framesRendered() const { return framesRendered_; }
    const DrawList& lastDrawList() const { return last_; }
    const DrawStats& lastStats() const { return last_.stats; }
    std::vector<std::string> lastTexts() const { return last_.texts(); }
    // The current frame rendered in software now, at the screen's size.
    PixelBuffer RenderFrame(World& world) const;
    // The pixels of the last capture written or attempted.
    const PixelBuffer& lastCapture() const { return lastCapture_; }

  private:
    void ApplyScreen(World& world);
    // Where the queued script leaves things after frame.
    void Follow(const InputFrame& frame);
    Settings settings_;
    bool quit_ = false;
    World* attached_ = nullptr;
    std::deque<InputFrame> script_;
    InputFrame scriptState_;  // where the queued script leaves things
    int framesRendered_ = 0;
    DrawList last_;
    PixelBuffer lastCapture_;
};

}  // namespace engine
