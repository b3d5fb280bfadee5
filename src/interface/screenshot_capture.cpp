#include "interface/screenshot_capture.h"

#include <unistd.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/runtime/format.h"
#include "engine/scene/world.h"

std::string ScreenshotCapture::FileNameFor(const engine::DateTime& moment,
                                           const engine::Culture& culture) {
    std::string name = engine::Format(culture, "Screenshot_{0}", moment);
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), ':', '-');
    return name + ".png";
}

std::string ScreenshotCapture::FreePath(const std::string& folder, const std::string& fileName) {
    const std::string stem = fileName.substr(0, fileName.size() - 4);  // without ".png"
    std::string path = engine::Path::Combine(folder, fileName);
    for (int n = 2; engine::File::Exists(path) || requested_.count(path); ++n) {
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
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        engine::Log::Warning("Screenshot not saved: the pictures folder " + folder +
                             " cannot be written.");
        return "";
    }
    std::string path =
        FreePath(folder, FileNameFor(engine::DateTime::Now(), engine::Culture::Current()));
    requested_.insert(path);
    engine::ScreenCapture::CaptureScreenshot(world(), path, 1);
    return path;
}

void ScreenshotCapture::Update() {
    if (world().GetSystem<engine::Input>().GetKeyUp(engine::KeyCode::F12)) Capture();
}
