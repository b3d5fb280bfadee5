#pragma once
// An image in memory: 8-bit RGBA pixels, rows from the top.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {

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

}  // namespace engine
