#include "engine/input/frame_recorder.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/input/frame_edge.h"

namespace engine {

FrameRecorder::FrameRecorder(World& world, Settings settings)
    : world_(world), inner_(world.backend()), settings_(settings), writer_(settings.nominalStep) {
    if (!inner_) throw InvalidOperationException("A recorder needs the world's backend.");
    if (!(settings_.nominalStep > 0) || !std::isfinite(settings_.nominalStep))
        throw ArgumentOutOfRangeException("The nominal step must be above 0 seconds.",
                                          "nominalStep");
    start_ = screen_ = ScreenState::Of(world.GetSystem<Screen>());
    frames_ = world.time().frameCount();
    StandAtEdge(world, *this, *this);
}

FrameRecorder::~FrameRecorder() {
    LeaveEdge(world_, inner_, *this, *this);
}

void FrameRecorder::Commit() {
    if (!hasPending_) return;
    writer_.Add(pending_);
    hasPending_ = false;
}

double FrameRecorder::NextFrameDelta() {
    Commit();
    double step = inner_->NextFrameDelta();
    if (settings_.gridSteps) {
        const double quarter = settings_.nominalStep / 4;
        const double wanted = std::max(0.0, step) + owed_;
        const double k = std::max(0.0, std::round(wanted / quarter));
        step = k * quarter;
        owed_ = wanted - step;
    }
    pending_ = TrackFrame{};
    pending_.frame = world_.time().frameCount() + 1;
    if (step != settings_.nominalStep) pending_.step = step;
    hasPending_ = true;
    frames_ = pending_.frame;
    return step;
}

void FrameRecorder::PollInput(World& world) {
    inner_->PollInput(world);
    const ScreenState now = ScreenState::Of(world.GetSystem<Screen>());
    if (now != screen_) {
        screen_ = now;
        if (hasPending_) pending_.screen = now;
    }
}

void FrameRecorder::Render(World& world) {
    inner_->Render(world);
}

bool FrameRecorder::QuitRequested() const {
    return inner_->QuitRequested();
}

void FrameRecorder::OnReport(std::int64_t frame, const InputFrame& report) {
    // A report outside a stepped frame (a test applying input by hand) belongs to no frame.
    if (!hasPending_ || frame != pending_.frame) return;
    pending_.input = report;
}

std::string FrameRecorder::Track() const {
    if (!hasPending_) return writer_.bytes();
    TrackWriter copy = writer_;
    copy.Add(pending_);
    return copy.bytes();
}

}  // namespace engine
