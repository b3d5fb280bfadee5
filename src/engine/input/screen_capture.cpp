#include "engine/input/screen_capture.h"

#include <iostream>

#include "engine/errors.h"
#include "engine/scene/world.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(World& world, const std::string& path, int superSize) {
    if (path.empty()) throw ArgumentException("The screenshot path is empty.", "filename");
    if (superSize < 1 || superSize > 4) {
        throw ArgumentOutOfRangeException("The super size must be between 1 and 4.", "superSize");
    }
    world.GetSystem<ScreenCapture>().pending_.push_back({path, superSize});
}

std::vector<CaptureRequest> ScreenCapture::TakeRequests() {
    std::vector<CaptureRequest> out = std::move(pending_);
    pending_.clear();
    return out;
}

void ScreenCapture::Report(CaptureResult result) {
    // A lost screenshot should not pass unnoticed by whoever asked for it.
    if (!result.written)
        std::cerr << "Screen capture to " << result.path << " failed: " << result.error << '\n';
    results_.push_back(std::move(result));
}

}  // namespace engine
