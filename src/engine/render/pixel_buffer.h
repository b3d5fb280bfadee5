#pragma once
// An image in memory: 8-bit RGBA pixels, rows from the top; and the view of 32-bit pixels the
// software rasteriser draws into, a buffer's or a window surface's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// Where each 8-bit channel sits in a pixel's 32-bit value, as bit offsets (0, 8, 16 or 24, all
// different). The fourth byte is alpha where the layout has one and padding where it does not
// (XRGB8888); drawing treats it as alpha either way, which padding ignores.
struct PixelFormat {
    int red = 0, green = 8, blue = 16, alpha = 24;
    constexpr bool operator==(const PixelFormat&) const = default;
    // The channels' bytes r, g, b, a in this order in memory, whatever the machine's byte order
    // (PixelBuffer's layout, and what PNG files hold).
    static PixelFormat RgbaBytes();
    std::uint32_t Pack(Color32 c) const {
        return static_cast<std::uint32_t>(c.r) << red | static_cast<std::uint32_t>(c.g) << green |
               static_cast<std::uint32_t>(c.b) << blue | static_cast<std::uint32_t>(c.a) << alpha;
    }
    Color32 Unpack(std::uint32_t p) const {
        return {static_cast<std::uint8_t>(p >> red), static_cast<std::uint8_t>(p >> green),
                static_cast<std::uint8_t>(p >> blue), static_cast<std::uint8_t>(p >> alpha)};
    }
};

// Columns x0..x1 - 1 of rows y0..y1 - 1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    constexpr bool operator==(const PixelRect&) const = default;
};

// Pixels to draw into, not owned: width x height 32-bit pixels, each row `pitch` bytes after the
// one above it (at least 4 x width, a multiple of 4), the first row at `pixels`. Drawing touches
// only the pixels inside `clip` (all of them while it is empty).
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t pitch = 0;
    PixelFormat format;
    PixelRect clip;
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    }
    // The part drawing may touch: the clip within the target.
    PixelRect Drawable() const {
        if (clip.empty()) return {0, 0, width, height};
        return {clip.x0 < 0 ? 0 : clip.x0, clip.y0 < 0 ? 0 : clip.y0,
                clip.x1 > width ? width : clip.x1, clip.y1 > height ? height : clip.y1};
    }
};

class PixelBuffer {
  public:
    PixelBuffer() = default;
    // Throws ArgumentOutOfRangeException for a size below 1 or above 16384 on either side.
    PixelBuffer(int width, int height, Color fill = Color::Black());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    // Four bytes per pixel (r, g, b, a), row by row from the top.
    const std::vector<std::uint8_t>& data() const { return pixels_; }
    std::vector<std::uint8_t>& data() { return pixels_; }
    // The buffer as a target to draw into (valid while the buffer keeps its size).
    PixelTarget target();

    void Clear(Color c);
    // The pixel at column x and row y (from the top); opaque black outside the buffer.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    // Blends c over the pixel by c's alpha; outside the buffer nothing happens.
    void Blend(int x, int y, Color c);

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// The 8-bit form of a colour (channels clamped to 0..1, rounded).
Color32 ToColor32(Color c);

// src over dst by the weight a (0..255) in every byte of the pixel, rounded to nearest: the
// fourth byte of src is 255, so an alpha channel becomes 255a + dst(1 - a), as over-blending
// makes it.
inline std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    // Two channels at a time, each in a 16-bit lane: x / 255 rounded is (x + 128 + (x + 128) / 256)
    // / 256 for every x up to 255 * 255.
    std::uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((src >> 8) & 0xFF00FFu) * a + ((dst >> 8) & 0xFF00FFu) * ia + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

}  // namespace engine
