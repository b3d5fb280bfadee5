#include "interface/screenshot_capture.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/runtime/format.h"

std::string ScreenshotCapture::FileNameFor(const engine::DateTime& moment,
                                           const engine::Culture& culture) {
    std::string name = engine::Format(culture, "Screenshot_{0}", moment);
    // A slash would split the name into folders, and some file systems refuse a colon.
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), ':', '-');
    return name + ".png";
}

std::string ScreenshotCapture::FreePath(const std::string& folder, const std::string& fileName) {
    const std::string stem = fileName.substr(0, fileName.size() - 4);  // without ".png"
    std::string path = engine::Path::Combine(folder, fileName);
    // Pending requests count as taken because their files are not on disk yet: with "a.png" still
    // waiting to be written, the next capture of that name gets "a (2).png".
    auto taken = [&](const std::string& p) {
        return engine::File::Exists(p) || engine::Directory::Exists(p) || requested_.count(p) > 0;
    };
    for (int n = 2; taken(path); ++n) {
        path = engine::Path::Combine(folder, stem + " (" + std::to_string(n) + ").png");
    }
    return path;
}

std::string ScreenshotCapture::Capture() {
    const std::string folder = engine::Device::PicturesDirectory();
    try {
        engine::Directory::CreateDirectories(folder);
    } catch (const std::exception& e) {
        engine::Log::Warning("Screenshot not saved: the pictures folder " + folder +
                             " cannot be created (" + e.what() + ").");
        return "";
    }
    std::string path =
        FreePath(folder, FileNameFor(engine::DateTime::Now(), engine::Culture::Current()));
    requested_.insert(path);
    engine::ScreenCapture::CaptureScreenshot(world(), path, 1);
    return path;
}

void ScreenshotCapture::ReportFailures() {
    if (!capture_) capture_ = &world().GetSystem<engine::ScreenCapture>();
    const auto& results = capture_->results();
    // resultsSeen_ keeps its place between frames, so a result is looked at once, including those
    // of other callers.
    for (; resultsSeen_ < results.size(); ++resultsSeen_) {
        const engine::CaptureResult& r = results[resultsSeen_];
        if (requested_.erase(r.path) == 0) continue;  // someone else's capture
        if (!r.written) engine::Log::Warning("Screenshot not saved to " + r.path + ": " + r.error);
    }
}

void ScreenshotCapture::Update() {
    // The captures of earlier frames have been written, or have failed, by now.
    ReportFailures();
    if (!input_) input_ = &world().GetSystem<engine::Input>();
    if (input_->GetKeyUp(engine::KeyCode::F12)) Capture();
}
