/*
 * Holds a drawing target whose size is checked at construction but whose pixels are allocated at
 * first use, and keeps the one active target for the process.
 */
#include "engine/render/render_texture.h"

#include "engine/errors.h"

namespace engine {
namespace {

// The shared pointer owns its target, so the active one stays alive even when its other holders
// let go.
std::shared_ptr<RenderTexture>& ActiveTarget() {
    static std::shared_ptr<RenderTexture> target;
    return target;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width_(width), height_(height), depth_(depth), format_(format) {
    if (width < 1 || width > 16384)
        throw ArgumentOutOfRangeException("The width must be 1 to 16384 pixels.", "width");
    if (height < 1 || height > 16384)
        throw ArgumentOutOfRangeException("The height must be 1 to 16384 pixels.", "height");
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32) {
        throw ArgumentException("The depth buffer must have 0, 16, 24 or 32 bits.", "depth");
    }
}

bool RenderTexture::Create() {
    // Existing pixels are kept, so calling this again does not wipe a drawing.
    if (pixels_.empty()) pixels_ = PixelBuffer(width_, height_, Color::Clear());
    return true;
}

PixelBuffer& RenderTexture::pixels() {
    Create();
    return pixels_;
}

const PixelBuffer& RenderTexture::pixels() const {
    // A const method cannot call Create, so the step is repeated here on the mutable buffer.
    if (pixels_.empty()) pixels_ = PixelBuffer(width_, height_, Color::Clear());
    return pixels_;
}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return ActiveTarget();
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) {
    ActiveTarget() = std::move(target);
}

}  // namespace engine
