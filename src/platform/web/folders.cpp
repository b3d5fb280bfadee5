#include "engine/platform/device_state.h"
#include "platform/web/browser.h"

namespace engine::device_detail {

// The page mounts IndexedDB here before the game starts.
std::string DefaultDataDirectory(const std::string&) {
    return web::kDataFolder;
}

// The page's file system has no working folder to resolve against: a relative path is taken from
// the root.
std::string AbsoluteFolder(std::string_view path) {
    std::string absolute(path);
    if (!absolute.empty() && absolute.front() != '/') absolute = "/" + absolute;
    return absolute;
}

// A picture saved here is offered to the player as a download, then removed.
std::string DefaultPicturesDirectory() {
    return web::kPicturesFolder;
}

}  // namespace engine::device_detail
