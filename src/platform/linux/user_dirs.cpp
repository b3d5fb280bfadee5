#include "platform/linux/user_dirs.h"

#include "engine/platform/device_state.h"
#include "engine/platform/files.h"

namespace engine::UserDirs {

std::string PicturesFolder(std::string_view text, const std::string& home) {
    using device_detail::Trim;
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        constexpr std::string_view key = "XDG_PICTURES_DIR";
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string_view rest = std::string_view(line).substr(key.size());
        auto eq = rest.find_first_not_of(" \t");
        if (eq == std::string_view::npos || rest[eq] != '=') continue;
        std::string value = Trim(rest.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"') {
            std::string unquoted;
            bool closed = false;
            for (std::size_t i = 1; i < value.size(); ++i) {
                char c = value[i];
                if (c == '\\' && i + 1 < value.size()) {
                    unquoted.push_back(value[++i]);
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    unquoted.push_back(c);
                }
            }
            if (!closed) continue;
            value = unquoted;
        }
        for (std::string_view var : {std::string_view("${HOME}"), std::string_view("$HOME")}) {
            if (value.compare(0, var.size(), var) == 0 &&
                (value.size() == var.size() || value[var.size()] == '/')) {
                value = home + value.substr(var.size());
                break;
            }
        }
        // A later assignment wins, as when the file is sourced by a shell. A NUL would cut the
        // path short at the system's calls: such a value names no usable folder.
        if (Path::IsPathRooted(value) && value.find('\0') == std::string::npos) result = value;
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

}  // namespace engine::UserDirs
