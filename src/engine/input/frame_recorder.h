#pragma once
// Records a run at the platform's edge: it stands between the world and its backend (a window
// or headless, whichever is attached) and taps the input system, so every frame's real time
// step, screen and input report reach an input track exactly as the game received them.
//
//   FrameRecorder recorder(world, {.nominalStep = 1.0 / 60.0, .gridSteps = true});
//   world.Step(600);
//   std::string track = recorder.Track();   // the frames so far (input_track.h)
//
// With gridSteps, each real step is put on a grid of quarter nominal steps before the game sees
// it, the rounding carried over to the next frame so that game time keeps up with real time: a
// window's frames, uneven by a fraction of a millisecond, then mostly repeat the nominal step
// and cost nothing to record.
#include <cstdint>
#include <string>

#include "engine/core/backend.h"
#include "engine/input/input.h"
#include "engine/input/input_track.h"

namespace engine {

class World;

class FrameRecorder final : public Backend, public InputTap {
  public:
    struct Settings {
        double nominalStep = 1.0 / 60.0;
        bool gridSteps = false;
    };
    // The world's backend must be set; it is put back when the recorder goes.
    FrameRecorder(World& world, Settings settings);
    ~FrameRecorder() override;
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    double NextFrameDelta() override;
    void PollInput(World& world) override;
    void Render(World& world) override;
    bool QuitRequested() const override;
    void OnReport(std::int64_t frame, const InputFrame& report) override;

    // The track of every frame stepped so far.
    std::string Track() const;
    std::int64_t framesRecorded() const { return frames_; }
    const ScreenState& startScreen() const { return start_; }
    double nominalStep() const { return settings_.nominalStep; }
    Backend& inner() const { return *inner_; }

  private:
    void Commit();

    World& world_;
    Backend* inner_;
    Settings settings_;
    TrackWriter writer_;
    TrackFrame pending_;
    bool hasPending_ = false;
    ScreenState start_, screen_;
    std::int64_t frames_ = 0;
    double owed_ = 0;  // real time not yet given to the game by the grid
};

}  // namespace engine
