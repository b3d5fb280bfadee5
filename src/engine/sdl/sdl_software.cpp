// The software presenter: the frame's list drawn by the engine's rasteriser (the one headless
// captures use) straight into the window's surface, which SDL shows as an image (XShm on X11).
// No GL driver is loaded, which on a machine without a GPU costs more than the drawing.
#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/render/glyph_rasterizer.h"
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

namespace {

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels a command can touch, a pixel wider on each side; false when that cannot be told (a
// text without its font, a vertex that is not a number).
bool Bounds(const DrawCommand& c, PixelRect& out) {
    out = {};
    if (!c.triangles.empty()) {
        float x0 = c.triangles[0].position.x, x1 = x0, y0 = c.triangles[0].position.y, y1 = y0;
        for (const DrawVertex& v : c.triangles) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
            return false;
        auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
        out = {at(std::floor(x0)) - 1, at(std::floor(y0)) - 1, at(std::ceil(x1)) + 1,
               at(std::ceil(y1)) + 1};
    }
    if (c.kind == DrawKind::Text && !c.text.text.empty()) {
        PixelRect text;
        if (!TextGlyphBounds(c.text, text)) return false;
        out = Union(out, text);
    }
    return true;
}

}  // namespace

// What changed since the picture on the screen: the commands drawn differently there, before
// and now. Lists of another shape (a command more or less, another size or clear colour) change
// everything.
PixelRect SdlBackend::Impl::Damage() const {
    const PixelRect all{0, 0, pixelWidth, pixelHeight};
    if (list.width != shown.width || list.height != shown.height ||
        !(list.clearColor == shown.clearColor) || list.commands.size() != shown.commands.size())
        return all;
    PixelRect damage;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        if (SameCommand(list.commands[i], shown.commands[i])) continue;
        PixelRect now, before;
        if (!Bounds(list.commands[i], now) || !Bounds(shown.commands[i], before)) return all;
        damage = Union(damage, Union(now, before));
    }
    return {std::max(damage.x0, 0), std::max(damage.y0, 0), std::min(damage.x1, all.x1),
            std::min(damage.y1, all.y1)};
}

// Into the window's surface, fetched each frame: SDL may move its pixels after a present, and a
// resized window has a new one. A surface of another layout (16-bit, say) gets the frame through
// a 32-bit one of the same size, converted by SDL. Only `damage` is drawn again where the surface
// still holds the last picture (the same pixels, the same size); elsewhere all of it.
bool SdlBackend::Impl::DrawSoftware(PixelRect& damage) {
    drawn = {};
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        if (!surfaceFailureLogged) {
            surfaceFailureLogged = true;
            Log::Warning(std::string("cannot draw in the window: ") + SDL_GetError());
        }
        holding = nullptr;
        return false;
    }
    PixelFormat format;
    SDL_Surface* into = surface;
    if (!sdl_detail::AsPixelFormat(surface->format, format)) {
        if (!staging || staging->w != surface->w || staging->h != surface->h) {
            if (staging) SDL_FreeSurface(staging);
            holding = nullptr;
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
    const PixelRect all{0, 0, into->w, into->h};
    if (into->pixels != holding || into->w != pixelWidth || into->h != pixelHeight) damage = all;
    const bool lock = SDL_MUSTLOCK(into);
    if (lock && SDL_LockSurface(into) != 0) return false;
    drawn = {static_cast<std::uint8_t*>(into->pixels), into->w, into->h, into->pitch, format};
    if (!damage.empty()) {
        PixelTarget part = drawn;
        part.clip = damage == all ? PixelRect{} : damage;
        Rasterize(list, part);
    }
    if (lock) SDL_UnlockSurface(into);
    holding = into->pixels;
    if (into != surface && !damage.empty()) {
        SDL_Rect r{damage.x0, damage.y0, damage.x1 - damage.x0, damage.y1 - damage.y0};
        SDL_BlitSurface(staging, &r, surface, &r);
    }
    lastDrawn = frame;
    ++drawnSinceTrim;
    return true;
}

void SdlBackend::Impl::ShowSoftware(const PixelRect& damage) {
    if (damage.empty()) return;
    if (damage == PixelRect{0, 0, pixelWidth, pixelHeight}) {
        SDL_UpdateWindowSurface(window);
        return;
    }
    const SDL_Rect r{damage.x0, damage.y0, damage.x1 - damage.x0, damage.y1 - damage.y0};
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

}  // namespace engine
