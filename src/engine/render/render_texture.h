#pragma once
// A target that cameras draw into instead of the screen, whose pixels can be read back (with
// Texture2D::ReadPixels from the active target). Drawing into it rasterises in software what the
// draw list holds, so it works the same with or without a graphics device.
//
// Render targets are shared resources held by std::shared_ptr. One of them may be the active
// target, process-wide, as the platform has it (main thread only).
#include <memory>

#include "engine/render/pixel_buffer.h"

namespace engine {

enum class RenderTextureFormat { Default, ARGB32 };

class RenderTexture {
  public:
    // Throws ArgumentOutOfRangeException for a size below 1 or above 16384 on either side, and
    // ArgumentException for a depth buffer other than 0, 16, 24 or 32 bits.
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    // Makes the pixels (transparent black); true once they exist. Drawing and reading create
    // them when needed.
    bool Create();
    bool IsCreated() const { return !pixels_.empty(); }
    // Frees the pixels; they come back cleared on the next use.
    void Release() { pixels_ = PixelBuffer(); }

    // Rows from the top, created when needed.
    PixelBuffer& pixels();
    const PixelBuffer& pixels() const;

    // The active target, or none (the screen).
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

  private:
    int width_, height_, depth_;
    RenderTextureFormat format_;
    mutable PixelBuffer pixels_;
};

}  // namespace engine
