/*
 * Stores an image as a flat byte array and turns float colours into its 8-bit channels. The
 * constructor fixes the size and fills the array; At, Set and Blend then check their coordinates
 * before computing an index, so drawing may run over the edges. Clear and the constructor convert
 * through ToColor32, while Blend mixes in float and rounds once at the end.
 */
#include "engine/render/pixel_buffer.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"

namespace engine {

Color32 ToColor32(Color c) {
    auto ch = [](float v) {
        // Written as a negation so that NaN, which fails every comparison, also becomes 0 and does
        // not reach lround.
        if (!(v > 0)) return std::uint8_t{0};
        if (v >= 1) return std::uint8_t{255};
        return static_cast<std::uint8_t>(std::lround(v * 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

PixelBuffer::PixelBuffer(int width, int height, Color fill) {
    // Both sides are checked before the resize, where a negative size would turn into a huge
    // unsigned one.
    if (width < 1 || width > 16384)
        throw ArgumentOutOfRangeException("The width must be 1 to 16384 pixels.", "width");
    if (height < 1 || height > 16384)
        throw ArgumentOutOfRangeException("The height must be 1 to 16384 pixels.", "height");
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Clear(fill);
}

void PixelBuffer::Clear(Color c) {
    Color32 v = ToColor32(c);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = v.r;
        pixels_[i + 1] = v.g;
        pixels_[i + 2] = v.b;
        pixels_[i + 3] = v.a;
    }
}

Color32 PixelBuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 255};
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void PixelBuffer::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
}

void PixelBuffer::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a, 0.0f, 1.0f);
    if (a <= 0) return;
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                     static_cast<std::size_t>(x)) *
                    4;
    // Channels are clamped to 0..255 before the cast, so adding 0.5 rounds.
    auto mix = [a](std::uint8_t dst, float src) {
        float s = std::clamp(src, 0.0f, 1.0f) * 255.0f;
        // White at alpha 0.5 over 100 gives 127.5 + 50 + 0.5 = 178.
        return static_cast<std::uint8_t>(s * a + static_cast<float>(dst) * (1 - a) + 0.5f);
    };
    pixels_[i] = mix(pixels_[i], c.r);
    pixels_[i + 1] = mix(pixels_[i + 1], c.g);
    pixels_[i + 2] = mix(pixels_[i + 2], c.b);
    // Alpha moves towards 255, not towards c's alpha: an opaque pixel stays opaque, and 0 under
    // alpha 0.5 becomes 128.
    pixels_[i + 3] =
        static_cast<std::uint8_t>(255.0f * a + static_cast<float>(pixels_[i + 3]) * (1 - a) + 0.5f);
}

}  // namespace engine
