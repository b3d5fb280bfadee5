#pragma once
// Plays an input track back (input_track.h): it stands between the world and its backend as the
// recorder did, gives each frame the recorded real time step, screen and input, and keeps the
// platform's own input (a viewer's keys in a replay window) away from the game. The backend
// still draws, and its own reports stay readable as what the viewer pressed.
//
//   FramePlayer player(world, track, 1.0 / 60.0);   // throws TrackError on a damaged track
//   while (!player.finished(frames)) world.Step();
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/backend.h"
#include "engine/input/input.h"
#include "engine/input/input_track.h"

namespace engine {

class World;

class FramePlayer final : public Backend, public InputTap {
  public:
    // The whole track is read first: a damaged one throws TrackError and changes nothing.
    // lastFrame: the frames the recording holds (a track entry beyond it is damage).
    FramePlayer(World& world, std::string_view track, double nominalStep, std::int64_t lastFrame);
    ~FramePlayer() override;
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;

    double NextFrameDelta() override;
    void PollInput(World& world) override;
    void Render(World& world) override;
    bool QuitRequested() const override;
    void OnReport(std::int64_t frame, const InputFrame& report) override;

    // Frames with drawing off are stepped without drawing them (fast watching); a frame with a
    // screen capture asked for is drawn anyway.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // Reads the platform while the replay stands still (paused) and puts the recorded input of
    // the current frame back; then draws the frame again.
    void Hold(World& world);
    // Keys the viewer pressed in the last platform read.
    bool ViewerPressed(KeyCode key) const;
    // The input the game got in the current frame.
    const InputFrame& current() const { return current_; }

  private:
    World& world_;
    Backend* inner_;
    double nominal_;
    std::vector<TrackFrame> frames_;
    std::vector<double> steps_;  // of every frame listed; the nominal step after them
    std::size_t next_ = 0;
    InputFrame current_;
    std::vector<KeyCode> viewerPressed_;
    bool applying_ = false;
    bool drawing_ = true;
};

}  // namespace engine
