#include "engine/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/frame_systems.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/input/input.h"
#include "engine/input/screen_capture.h"
#include "engine/render/png_writer.h"
#include "engine/render/software_rasterizer.h"

namespace engine {
namespace {

void Remove(std::vector<KeyCode>& keys, KeyCode key) {
    std::erase(keys, key);
}

}  // namespace

HeadlessBackend::HeadlessBackend(Settings settings) : settings_(settings) {
    // Written as !(x > 0) so that NaN, for which x > 0 is false, is refused too; isfinite then
    // catches infinity.
    if (!(settings_.frameSeconds > 0) || !std::isfinite(settings_.frameSeconds)) {
        throw ArgumentOutOfRangeException("The frame step must be above 0 seconds.",
                                          "frameSeconds");
    }
    if (settings_.width < 1 || settings_.height < 1) {
        throw ArgumentOutOfRangeException("The screen must be at least 1 pixel wide and high.",
                                          "width");
    }
}

void HeadlessBackend::Attach(World& world) {
    world.SetBackend(this);
    ApplyScreen(world);
}

void HeadlessBackend::ApplyScreen(World& world) {
    attached_ = &world;
    CreateFrameSystems(world);
    Screen& screen = world.GetSystem<Screen>();
    screen.SetResolution(settings_.width, settings_.height);
    screen.SetReportedDpi(settings_.dpi);
    screen.SetOrientation(settings_.orientation);
}

void HeadlessBackend::PollInput(World& world) {
    // Sets up a world that came here without Attach, or after this backend served another one;
    // only the address is compared.
    if (attached_ != &world) ApplyScreen(world);
    if (script_.empty()) return;  // nothing changes: the input system carries the last state on
    world.GetSystem<Input>().Apply(script_.front());
    script_.pop_front();
}

void HeadlessBackend::Render(World& world) {
    ++framesRendered_;
    // With recording off and no capture asked for, last_ keeps the list of an earlier frame,
    // though framesRendered_ has already gone up.
    if (!settings_.recordDraws && !ScreenCapture::AnyRequests()) return;
    ScreenCapture* capture = world.FindSystem<ScreenCapture>();
    bool capturing = capture && capture->HasRequests();
    if (!settings_.recordDraws && !capturing) return;
    last_ = BuildDrawList(world);
    if (!capturing) return;
    for (const CaptureRequest& req : capture->TakeRequests()) {
        // Each request starts again from the unscaled last_, so the sizes of several requests do
        // not multiply; lastCapture_ ends as the picture of the last one.
        DrawList list = ScaleDrawList(last_, req.superSize);
        lastCapture_ = Rasterize(list);
        CaptureResult result{req.path, false, {}, lastCapture_.width(), lastCapture_.height()};
        result.written = SavePng(lastCapture_, req.path, &result.error);
        capture->Report(std::move(result));
    }
}

PixelBuffer HeadlessBackend::RenderFrame(World& world) const {
    return Rasterize(BuildDrawList(world));
}

// ---------------------------------------------------------------- scripts

void HeadlessBackend::Queue(const InputFrame& frame) {
    script_.push_back(frame);
    Follow(frame);
}

void HeadlessBackend::Queue(InputFrame&& frame) {
    // Follow has to read the frame before the move empties it.
    Follow(frame);
    script_.push_back(std::move(frame));
}

void HeadlessBackend::Follow(const InputFrame& frame) {
    // The next helper starts from here: lifted fingers and one-frame events are gone.
    scriptState_ = frame;
    std::erase_if(scriptState_.fingers,
                  [](const FingerSample& f) { return f.released || f.canceled; });
    scriptState_.keysPressed.clear();
    scriptState_.keysReleased.clear();
    for (int b = 0; b < 3; ++b)
        scriptState_.mouseButtonsPressed[b] = scriptState_.mouseButtonsReleased[b] = false;
    scriptState_.mouseScrollDelta = {};
    scriptState_.focusLost = false;
}

void HeadlessBackend::Idle(int frames) {
    for (int i = 0; i < frames; ++i) Queue(scriptState_);
}

void HeadlessBackend::Tap(Vector2 point, int fingerId) {
    InputFrame down = scriptState_;
    down.fingers.push_back({fingerId, point, false, false});
    Queue(down);
    // Queue has just put the new finger into scriptState_, so this copy holds it, ready to be
    // marked released; Follow then drops it.
    InputFrame up = scriptState_;
    for (FingerSample& f : up.fingers) {
        if (f.fingerId == fingerId) f.released = true;
    }
    Queue(up);
}

void HeadlessBackend::Drag(Vector2 from, Vector2 to, int frames, int fingerId) {
    if (frames < 1)
        throw ArgumentOutOfRangeException("A drag needs at least one frame of movement.", "frames");
    InputFrame f = scriptState_;
    f.fingers.push_back({fingerId, from, false, false});
    Queue(f);
    for (int k = 1; k <= frames; ++k) {
        InputFrame m = scriptState_;
        // k runs up to frames itself, so the last move arrives at the end point: from x 100 to x
        // 300 in 10 frames, k = 1 gives 120 and k = 10 gives 300.
        float t = static_cast<float>(k) / static_cast<float>(frames);
        for (FingerSample& s : m.fingers) {
            if (s.fingerId == fingerId) s.position = from + (to - from) * t;
        }
        Queue(m);
    }
    InputFrame up = scriptState_;
    for (FingerSample& s : up.fingers) {
        if (s.fingerId == fingerId) {
            s.position = to;
            s.released = true;
        }
    }
    Queue(up);
}

void HeadlessBackend::PressKey(KeyCode key) {
    HoldKey(key, 1);
}

// A count below 1 still holds the key for one frame. HoldKey(key, 3) queues four frames: three
// with the key held, then one without it. The pressed and released lists stay empty, as Input
// finds both edges by comparing held keys between frames.
void HeadlessBackend::HoldKey(KeyCode key, int frames) {
    for (int i = 0; i < std::max(1, frames); ++i) {
        InputFrame f = scriptState_;
        if (std::find(f.keysHeld.begin(), f.keysHeld.end(), key) == f.keysHeld.end())
            f.keysHeld.push_back(key);
        Queue(f);
    }
    InputFrame up = scriptState_;
    Remove(up.keysHeld, key);
    Queue(up);
}

void HeadlessBackend::MoveMouse(Vector2 position) {
    InputFrame f = scriptState_;
    f.mousePosition = position;
    Queue(f);
}

void HeadlessBackend::Click(Vector2 point) {
    InputFrame down = scriptState_;
    down.mousePosition = point;
    down.mouseButtonsHeld[0] = true;
    Queue(down);
    // Taken from the state after the press, so the mouse is still at point when the button goes
    // up.
    InputFrame up = scriptState_;
    up.mouseButtonsHeld[0] = false;
    Queue(up);
}

}  // namespace engine
