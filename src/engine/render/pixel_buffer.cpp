#include "engine/render/pixel_buffer.h"

#include <algorithm>
#include <bit>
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

PixelFormat PixelFormat::RgbaBytes() {
    if constexpr (std::endian::native == std::endian::little) return {0, 8, 16, 24};
    return {24, 16, 8, 0};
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

PixelTarget PixelBuffer::target() {
    return {pixels_.data(), width_, height_, static_cast<std::ptrdiff_t>(width_) * 4,
            PixelFormat::RgbaBytes()};
}

void PixelBuffer::Clear(Color c) {
    if (pixels_.empty()) return;
    const PixelTarget t = target();
    std::fill_n(t.Row(0), static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                t.format.Pack(ToColor32(c)));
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
    Color32 src = ToColor32(c);
    const std::uint32_t a = src.a;
    if (a == 0) return;
    src.a = 255;
    const PixelTarget t = target();
    std::uint32_t& p = t.Row(y)[x];
    p = a == 255 ? t.format.Pack(src) : BlendPixel(p, t.format.Pack(src), a);
}

}  // namespace engine
