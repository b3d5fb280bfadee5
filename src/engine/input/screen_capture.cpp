#include "engine/input/screen_capture.h"

#include <atomic>

#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {
namespace {
std::atomic<std::size_t> waitingEverywhere{0};
}  // namespace

ScreenCapture::~ScreenCapture() {
    // Requests still queued when their world goes away would otherwise keep AnyRequests true for
    // good.
    waitingEverywhere.fetch_sub(pending_.size(), std::memory_order_relaxed);
}

bool ScreenCapture::AnyRequests() {
    // Relaxed order is enough because the counter publishes no other data.
    return waitingEverywhere.load(std::memory_order_relaxed) != 0;
}

void ScreenCapture::CaptureScreenshot(World& world, const std::string& path, int superSize) {
    if (path.empty()) throw ArgumentException("The screenshot path is empty.", "filename");
    if (superSize < 1 || superSize > 4) {
        throw ArgumentOutOfRangeException("The super size must be between 1 and 4.", "superSize");
    }
    world.GetSystem<ScreenCapture>().pending_.push_back({path, superSize});
    waitingEverywhere.fetch_add(1, std::memory_order_relaxed);
}

std::vector<CaptureRequest> ScreenCapture::TakeRequests() {
    std::vector<CaptureRequest> out = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    waitingEverywhere.fetch_sub(out.size(), std::memory_order_relaxed);
    return out;
}

void ScreenCapture::Report(CaptureResult result) {
    // Whoever asked for the capture reads the result and tells the player, once.
    results_.push_back(std::move(result));
}

}  // namespace engine
