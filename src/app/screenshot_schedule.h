#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/command_line.h"
#include "engine/core/world.h"
#include "engine/input/screen_capture.h"

namespace rowfall {

// The --screenshot-at requests: each asks for a capture of the frame about to be drawn, and each
// capture that fails or never happens is reported on stderr.
class ScreenshotSchedule {
  public:
    explicit ScreenshotSchedule(std::vector<ScreenshotAt> shots) : shots_(std::move(shots)) {}
    void Request(engine::World& world, std::int64_t frame) {
        for (const ScreenshotAt& s : shots_) {
            if (s.frame == frame) engine::ScreenCapture::CaptureScreenshot(world, s.path);
        }
    }
    void Report(engine::World& world) {
        // Fetched once: the schedule serves one world, whose systems outlive it.
        if (!capture_) capture_ = &world.GetSystem<engine::ScreenCapture>();
        const auto& results = capture_->results();
        for (; reported_ < results.size(); ++reported_) {
            const engine::CaptureResult& r = results[reported_];
            if (!r.written) {
                failed_ = true;
                std::fprintf(stderr, "rowfall: screenshot %s not written: %s\n", r.path.c_str(),
                             r.error.c_str());
            }
        }
    }
    void ReportMissed(std::int64_t framesDrawn) {
        for (const ScreenshotAt& s : shots_) {
            if (s.frame > framesDrawn) {
                failed_ = true;
                std::fprintf(stderr,
                             "rowfall: screenshot %s not taken: the run ended at frame %lld\n",
                             s.path.c_str(), static_cast<long long>(framesDrawn));
            }
        }
    }
    // Some screenshot asked for was not written.
    bool Failed() const { return failed_; }

  private:
    std::vector<ScreenshotAt> shots_;
    std::size_t reported_ = 0;
    const engine::ScreenCapture* capture_ = nullptr;
    bool failed_ = false;
};

}  // namespace rowfall
