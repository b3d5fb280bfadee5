#pragma once
// The XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs): shell assignments such as
//   XDG_PICTURES_DIR="$HOME/Pictures"
// written by xdg-user-dirs-update and edited by hand, so any text may be found in it.
#include <string>
#include <string_view>

namespace engine::UserDirs {

// The value of XDG_PICTURES_DIR: a quoted path, absolute or starting with $HOME (given as home),
// without trailing separators. The last usable assignment wins, as when the file is sourced by a
// shell; empty when there is none. Never throws.
std::string PicturesFolder(std::string_view text, const std::string& home);

}  // namespace engine::UserDirs
