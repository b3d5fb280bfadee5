#pragma once
// A picture in memory that the code can read and write pixel by pixel. Pixel (0, 0) is the
// bottom-left corner, as the platform's textures count them. Changes made with SetPixel and
// ReadPixels are seen by drawing only after Apply, which copies them to the drawn pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/sprite.h"

namespace engine {

// How the pixels are stored: 8 bits a channel, with alpha (ARGB32, RGBA32) or without it
// (RGB24: alpha reads as 1).
enum class TextureFormat { RGB24, RGBA32, ARGB32 };

class Texture2D {
  public:
    // Throws ArgumentOutOfRangeException for a size below 1 or above 16384 on either side. The
    // pixels start transparent black (opaque black for RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

    std::string name;

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    TextureFormat format() const { return format_; }
    // 1 without a mip chain; otherwise one level per halving down to 1 x 1.
    int mipmapCount() const { return mipmapCount_; }
    // False after Apply(…, makeNoLongerReadable = true): then the pixel operations throw
    // InvalidOperationException.
    bool isReadable() const { return readable_; }

    // The pixel at column x and row y from the bottom, coordinates clamped to the texture.
    Color GetPixel(int x, int y) const;
    // Outside the texture nothing happens. The colour is stored in the texture's format.
    void SetPixel(int x, int y, Color color);
    // Every pixel, the bottom row first.
    std::vector<Color32> GetPixels32() const;
    // Copies the rectangle source of the active render target (pixels from its bottom-left corner)
    // into this texture with its bottom-left corner at (destX, destY). Throws
    // InvalidOperationException without an active render target and ArgumentException when the
    // rectangle is outside the target or does not fit at the destination.
    void ReadPixels(Rect source, int destX, int destY, bool recalculateMipMaps = true);
    // Makes the changes visible to drawing.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // The pixels as drawing sees them (rows from the top), as of the last Apply.
    const PixelBuffer& appliedPixels() const { return applied_; }

  private:
    void CheckReadable() const;
    Color32 Stored(Color color) const;

    TextureFormat format_;
    int mipmapCount_ = 1;
    bool readable_ = true;
    PixelBuffer pixels_;  // rows from the top, as PixelBuffer keeps them
    PixelBuffer applied_;
};

// A sprite over the rectangle rect of the texture (pixels from its bottom-left corner) whose pivot
// is the point pivotInPixels of that rectangle, measured in pixels from its bottom-left corner;
// one world unit per pixelsPerUnit pixels.
std::shared_ptr<Sprite> CreateSprite(const Texture2D& texture, Rect rect, Vector2 pivotInPixels,
                                     float pixelsPerUnit = 100);

}  // namespace engine
