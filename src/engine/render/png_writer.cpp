#include "engine/render/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace engine {

bool SavePng(const PixelBuffer& pixels, const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (pixels.empty()) return fail("the image is empty");
    if (path.empty()) return fail("the path is empty");
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return fail("cannot create the folder " + target.parent_path().string() + ": " +
                        ec.message());
    }
    fs::path temp = target;
    temp += ".partial";
    // SDL only reads the pixels; the buffer outlives the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data().data()), pixels.width(), pixels.height(), 32,
        pixels.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail(std::string("cannot wrap the pixels: ") + SDL_GetError());
    int rc = IMG_SavePNG(surface, temp.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        fs::remove(temp, ec);
        return fail(std::string("cannot write the PNG: ") + IMG_GetError());
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return fail("cannot move the PNG into place: " + ec.message());
    }
    return true;
}

}  // namespace engine
