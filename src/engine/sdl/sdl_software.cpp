// The software presenter: the frame's list drawn by the engine's rasteriser (the one headless
// captures use) straight into the window's surface, which SDL shows as an image (XShm on X11).
// No GL driver is loaded, which on a machine without a GPU costs more than the drawing.
#include "engine/platform/log.h"
#include "engine/render/software_rasterizer.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

bool sdl_detail::AsPixelFormat(const SDL_PixelFormat* format, PixelFormat& out) {
    if (!format || format->BytesPerPixel != 4) return false;
    auto shift = [](Uint32 mask, int& at) {
        for (int s = 0; s < 32; s += 8) {
            if (mask == 0xFFu << s) {
                at = s;
                return true;
            }
        }
        return false;
    };
    PixelFormat f;
    if (!shift(format->Rmask, f.red) || !shift(format->Gmask, f.green) ||
        !shift(format->Bmask, f.blue))
        return false;
    if (f.red == f.green || f.red == f.blue || f.green == f.blue) return false;
    // The byte left over: alpha, or padding.
    f.alpha = 0 + 8 + 16 + 24 - f.red - f.green - f.blue;
    out = f;
    return true;
}

// Into the window's surface, fetched each frame: SDL may move its pixels after a present, and a
// resized window has a new one. A surface of another layout (16-bit, say) gets the frame through
// a 32-bit one of the same size, converted by SDL.
bool SdlBackend::Impl::DrawSoftware() {
    drawn = {};
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        if (!surfaceFailureLogged) {
            surfaceFailureLogged = true;
            Log::Warning(std::string("cannot draw in the window: ") + SDL_GetError());
        }
        return false;
    }
    PixelFormat format;
    SDL_Surface* into = surface;
    if (!sdl_detail::AsPixelFormat(surface->format, format)) {
        if (!staging || staging->w != surface->w || staging->h != surface->h) {
            if (staging) SDL_FreeSurface(staging);
            staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                     SDL_PIXELFORMAT_RGB888);
            if (!staging) return false;
            SDL_SetSurfaceBlendMode(staging, SDL_BLENDMODE_NONE);
        }
        into = staging;
        sdl_detail::AsPixelFormat(staging->format, format);
    } else if (staging) {
        SDL_FreeSurface(staging);
        staging = nullptr;
    }
    const bool lock = SDL_MUSTLOCK(into);
    if (lock && SDL_LockSurface(into) != 0) return false;
    drawn = {static_cast<std::uint8_t*>(into->pixels), into->w, into->h, into->pitch, format};
    Rasterize(list, drawn);
    if (lock) SDL_UnlockSurface(into);
    if (into != surface) SDL_BlitSurface(staging, nullptr, surface, nullptr);
    lastDrawn = frame;
    ++drawnSinceTrim;
    return true;
}

void SdlBackend::Impl::ShowSoftware() {
    SDL_UpdateWindowSurface(window);
}

}  // namespace engine
