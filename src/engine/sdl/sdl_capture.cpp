#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/screen_capture.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/png_writer.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

void SdlBackend::Impl::Capture(World& world) {
    auto* capture = world.FindSystem<ScreenCapture>();
    if (!capture || !capture->HasRequests()) return;
    for (const CaptureRequest& request : capture->TakeRequests()) {
        CaptureResult result{request.path, false, {}, pixelWidth, pixelHeight};
        PixelBuffer pixels(std::max(1, pixelWidth), std::max(1, pixelHeight));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data().data(),
                                 pixelWidth * 4) != 0) {
            result.error = SDL_GetError();
        } else {
            std::string error;
            result.written = SavePng(pixels, request.path, &error);
            result.error = error;
        }
        capture->Report(result);
    }
}

}  // namespace engine
