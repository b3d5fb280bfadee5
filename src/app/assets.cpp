/*
 * Locates the assets folder by trying candidates in turn, accepting a folder near the executable
 * only if it contains "levels".
 */
#include "app/assets.h"

#include <cstdlib>
#include <system_error>

namespace rowfall {

std::filesystem::path AssetsFolder(const char* argv0) {
    namespace fs = std::filesystem;
    // An empty variable counts as unset; any other value is returned without checking that the
    // folder exists.
    if (const char* env = std::getenv("ROWFALL_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    // Installed: <prefix>/bin/rowfall beside <prefix>/share/rowfall/assets.
    if (!exe.empty()) {
        fs::path installed = exe.parent_path().parent_path() / "share" / "rowfall" / "assets";
        if (fs::is_directory(installed / "levels", ec)) return installed;
    }
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "levels", ec)) return dir / "assets";
        // The root's parent is the root itself, so without this stop the walk would never end.
        if (dir == dir.root_path()) break;
    }
    return fs::path(ROWFALL_ASSETS_DIR);
}

}  // namespace rowfall
