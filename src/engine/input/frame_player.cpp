#include "engine/input/frame_player.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/input/frame_edge.h"
#include "engine/input/screen_capture.h"

namespace engine {

FramePlayer::FramePlayer(World& world, std::string_view track, double nominalStep,
                         std::int64_t lastFrame)
    : world_(world), inner_(world.backend()), nominal_(nominalStep) {
    if (!inner_) throw InvalidOperationException("A replay needs the world's backend.");
    TrackReader reader(track, nominalStep);
    if (reader.stepsListed() > lastFrame)
        throw TrackError("the input track goes on past the recording's last frame (" +
                         std::to_string(lastFrame) + ")");
    for (std::int64_t i = 1; i <= reader.stepsListed(); ++i) steps_.push_back(reader.Step(i));
    TrackFrame f;
    while (reader.Next(f)) {
        if (f.frame > lastFrame)
            throw TrackError("the input track goes on past the recording's last frame (" +
                             std::to_string(lastFrame) + ")");
        frames_.push_back(std::move(f));
    }
    StandAtEdge(world, *this, *this);
}

FramePlayer::~FramePlayer() {
    LeaveEdge(world_, inner_, *this, *this);
}

double FramePlayer::NextFrameDelta() {
    inner_->NextFrameDelta();  // the platform's clock goes on, unused
    const std::int64_t frame = world_.time().frameCount() + 1;
    if (frame >= 1 && frame <= static_cast<std::int64_t>(steps_.size()))
        return steps_[static_cast<std::size_t>(frame - 1)];
    return nominal_;
}

void FramePlayer::PollInput(World& world) {
    viewerPressed_.clear();
    inner_->PollInput(world);
    const std::int64_t frame = world.time().frameCount();
    current_ = CarriedOn(current_);
    if (next_ < frames_.size() && frames_[next_].frame == frame) {
        const TrackFrame& f = frames_[next_++];
        if (f.screen) f.screen->ApplyTo(world.GetSystem<Screen>());
        if (f.input) current_ = *f.input;
    }
    applying_ = true;
    world.GetSystem<Input>().Apply(current_);
    applying_ = false;
}

void FramePlayer::Hold(World& world) {
    viewerPressed_.clear();
    inner_->PollInput(world);
    applying_ = true;
    world.GetSystem<Input>().Apply(current_);
    applying_ = false;
    inner_->Render(world);
}

void FramePlayer::Render(World& world) {
    if (drawing_ || ScreenCapture::AnyRequests()) inner_->Render(world);
}

bool FramePlayer::QuitRequested() const {
    return inner_->QuitRequested();
}

void FramePlayer::OnReport(std::int64_t, const InputFrame& report) {
    if (applying_) return;
    for (KeyCode k : report.keysPressed) viewerPressed_.push_back(k);
}

bool FramePlayer::ViewerPressed(KeyCode key) const {
    return std::find(viewerPressed_.begin(), viewerPressed_.end(), key) != viewerPressed_.end();
}

}  // namespace engine
