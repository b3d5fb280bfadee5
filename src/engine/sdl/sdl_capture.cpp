#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/screen_capture.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/png_writer.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

// What was drawn for this frame, as RGBA bytes: read back from the renderer, or converted from
// where the software presenter drew.
bool SdlBackend::Impl::ReadDrawn(PixelBuffer& pixels, std::string& error) {
    const int w = pixels.width(), h = pixels.height();
    if (presenter == Presenter::Gpu) {
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data().data(),
                                 w * 4) == 0)
            return true;
        error = SDL_GetError();
        return false;
    }
    if (!drawn.pixels || drawn.width != w || drawn.height != h) return false;
    const PixelFormat rgba = PixelFormat::RgbaBytes();
    std::uint32_t* out = pixels.target().Row(0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = drawn.Row(y);
        for (int x = 0; x < w; ++x) {
            Color32 c = drawn.format.Unpack(row[x]);
            c.a = 255;  // what the window shows is opaque, whatever its fourth byte holds
            *out++ = rgba.Pack(c);
        }
    }
    return true;
}

void SdlBackend::Impl::Capture(World& world) {
    auto* capture = world.FindSystem<ScreenCapture>();
    if (!capture || !capture->HasRequests()) return;
    for (const CaptureRequest& request : capture->TakeRequests()) {
        CaptureResult result{request.path, false, {}, pixelWidth, pixelHeight};
        if (presenter == Presenter::Software) {
            result.width = drawn.width;
            result.height = drawn.height;
        }
        PixelBuffer pixels(std::max(1, result.width), std::max(1, result.height));
        if (!ReadDrawn(pixels, result.error)) {
            if (result.error.empty()) result.error = "nothing was drawn";
        } else {
            std::string error;
            result.written = SavePng(pixels, request.path, &error);
            result.error = error;
        }
        capture->Report(result);
    }
}

}  // namespace engine
