#include "app/assets.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace rowfall {

namespace fs = std::filesystem;

fs::path ProgramFromArgv0(const char* argv0) {
    if (!argv0 || !*argv0) return {};
    const std::string name = argv0;
    std::error_code ec;
    if (name.find('/') != std::string::npos) {
        fs::path found = fs::canonical(name, ec);
        return ec ? fs::absolute(name, ec) : found;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path dir =
            end == start ? fs::path(".") : fs::path(dirs.substr(start, end - start));
        const fs::path candidate = dir / name;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) {
            fs::path found = fs::canonical(candidate, ec);
            return ec ? fs::absolute(candidate, ec) : found;
        }
        start = end + 1;
    }
    return {};
}

std::filesystem::path AssetsFolder(const char* argv0) {
    if (const char* env = std::getenv("ROWFALL_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = ProgramFromArgv0(argv0);
    // Installed: <prefix>/games/rowfall (or bin/) beside <prefix>/share/rowfall/assets.
    if (!exe.empty()) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "rowfall" / "assets";
        if (fs::is_directory(installed / "levels", ec)) return installed;
    }
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "levels", ec)) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
    return fs::path(ROWFALL_ASSETS_DIR);
}

}  // namespace rowfall
