#pragma once
// A development aid: releasing F12 saves the screen as a PNG file in the user's pictures folder,
// named "Screenshot_" and the local date and time in the current culture's general form, with
// "/" and ":" turned into "-". An existing file is never replaced: a second capture in the same
// second adds " (2)", " (3)", ... before ".png". A missing pictures folder is created; one that
// cannot be made gives one warning line and no capture, and a capture that could not be written
// gives one warning line on the next frame.
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/date_time.h"

namespace engine {
class Input;
class ScreenCapture;
}  // namespace engine

class ScreenshotCapture : public engine::ComponentOf<ScreenshotCapture> {
  public:
    // "Screenshot_<date and time>.png" for that moment in that culture.
    static std::string FileNameFor(const engine::DateTime& moment, const engine::Culture& culture);

    // Captures now (as a release of F12 does); returns the path asked for, or "" when the folder
    // is unusable.
    std::string Capture();

    void Update() override;
    bool RunsWhileSuspended() const override { return true; }

  private:
    std::string FreePath(const std::string& folder, const std::string& fileName);
    void ReportFailures();
    // Paths asked for and not yet reported on: the file appears only after the frame is drawn.
    std::set<std::string> requested_;
    std::size_t resultsSeen_ = 0;
    // The world's systems, fetched at the first frame (they live as long as the world).
    engine::ScreenCapture* capture_ = nullptr;
    engine::Input* input_ = nullptr;
};
