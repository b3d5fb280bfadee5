#include "app/bug_report.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/input/screen_capture.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"

namespace rowfall {

std::optional<std::string> WriteBugReport(engine::World& world, const RunRecording& recording,
                                          std::string* error) {
    namespace fs = std::filesystem;
    const std::string data = engine::Device::DataDirectory();
    char stamp[32] = "report";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    std::error_code ec;
    fs::path folder;
    // A second report in the same second gets a number, never the first one's folder.
    for (int n = 1; n < 1000; ++n) {
        folder = fs::path(data) / kBugReportFolder /
                 (n == 1 ? std::string(stamp) : std::string(stamp) + "_" + std::to_string(n));
        if (!fs::exists(folder, ec)) break;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (!SaveRecording(recording.SoFar(world), (folder / Recording::kFileName).string(), error))
        return std::nullopt;
    for (const char* name : kSaveFiles) {
        const fs::path from = fs::path(data) / name;
        if (!fs::exists(from, ec)) continue;
        fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            if (error) *error = "cannot copy " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    engine::ScreenCapture::CaptureScreenshot(world, (folder / "screenshot.png").string());
    return folder.string();
}

}  // namespace rowfall
