/*
 * Maps a font style to a DejaVu file on disk, checking at every call that the file exists before
 * returning its path.
 */
#include "engine/render/font_files.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string FontPath(FontStyle style) {
    const char* dir = "/usr/share/fonts/truetype/dejavu/";
    const char* name = "DejaVuSans.ttf";
    if (style == FontStyle::Bold) name = "DejaVuSans-Bold.ttf";
    if (style == FontStyle::Italic) name = "DejaVuSans-Oblique.ttf";
    if (style == FontStyle::BoldAndItalic) name = "DejaVuSans-BoldOblique.ttf";
    // Passing an error code makes exists report a failed lookup as false instead of throwing.
    std::error_code ec;
    std::string path = std::string(dir) + name;
    if (std::filesystem::exists(path, ec)) return path;
    path = std::string(dir) + "DejaVuSans.ttf";
    return std::filesystem::exists(path, ec) ? path : std::string();
}

}  // namespace engine
