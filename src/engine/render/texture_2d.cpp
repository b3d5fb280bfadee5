/*
 * Keeps two pixel buffers: pixels_, which the code reads and writes, and applied_, the copy that
 * drawing sees, refreshed by Apply. Callers count rows from the bottom while the buffers keep them
 * from the top, so each access turns y into height() - 1 - y. Once Apply has released pixels_,
 * CheckReadable makes the pixel operations throw.
 */
#include "engine/render/texture_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

Color ToColor(Color32 c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
            static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f};
}

int MipLevels(int width, int height) {
    int levels = 1;
    // A size of 8 x 4 goes 8, 4, 2, 1: four levels. Halving rounds down, so 5 goes 5, 2, 1.
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

}  // namespace

// applied_ copies pixels_, which must therefore stay declared before it.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format),
      mipmapCount_(mipChain ? MipLevels(width, height) : 1),
      pixels_(width, height, format == TextureFormat::RGB24 ? Color::Black() : Color::Clear()),
      applied_(pixels_) {}

void Texture2D::CheckReadable() const {
    if (!readable_) {
        throw InvalidOperationException(
            "The texture is not readable: its pixels were released by Apply.");
    }
}

Color32 Texture2D::Stored(Color color) const {
    Color32 c = ToColor32(color);
    if (format_ == TextureFormat::RGB24) c.a = 255;
    return c;
}

Color Texture2D::GetPixel(int x, int y) const {
    CheckReadable();
    // Reads past an edge repeat the edge pixel, whereas SetPixel ignores such coordinates.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return ToColor(pixels_.At(x, height() - 1 - y));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    CheckReadable();
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_.Set(x, height() - 1 - y, Stored(color));
}

std::vector<Color32> Texture2D::GetPixels32() const {
    CheckReadable();
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) out.push_back(pixels_.At(x, height() - 1 - y));
    }
    return out;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY, bool /*recalculateMipMaps*/) {
    CheckReadable();
    const std::shared_ptr<RenderTexture> target = RenderTexture::active();
    if (!target)
        throw InvalidOperationException("There is no active render target to read pixels from.");
    const PixelBuffer& from = target->pixels();
    // Rounded before the bounds checks, so that these test the same whole numbers the copy uses.
    const int sx = static_cast<int>(std::lround(source.x)),
              sy = static_cast<int>(std::lround(source.y));
    const int w = static_cast<int>(std::lround(source.width)),
              h = static_cast<int>(std::lround(source.height));
    // Both rectangles are checked before the first write, so a refused call leaves the texture as
    // it was.
    if (w < 0 || h < 0 || sx < 0 || sy < 0 || sx + w > from.width() || sy + h > from.height()) {
        throw ArgumentException("Trying to read pixels out of the bounds of the render target.",
                                "source");
    }
    if (destX < 0 || destY < 0 || destX + w > width() || destY + h > height()) {
        throw ArgumentException("The pixels read do not fit in the texture at the destination.",
                                "destX");
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // In a target 100 rows high, sy + y = 0 reads row 99 of the buffer, the bottom one.
            Color32 c = from.At(sx + x, from.height() - 1 - (sy + y));
            if (format_ == TextureFormat::RGB24) c.a = 255;
            pixels_.Set(destX + x, height() - 1 - (destY + y), c);
        }
    }
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    CheckReadable();
    // Has to come before the release below, or drawing would lose the picture.
    applied_ = pixels_;
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_ = PixelBuffer();
    }
}

std::shared_ptr<Sprite> CreateSprite(const Texture2D& texture, Rect rect, Vector2 pivotInPixels,
                                     float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = texture.name;
    s->texture = texture.name;
    s->textureRect = rect;
    s->width = rect.width;
    s->height = rect.height;
    // From pixels to a fraction of the rectangle: 16 of 64 gives 0.25. A side of length 0 takes
    // the middle instead of dividing by zero.
    s->pivot = {rect.width != 0 ? pivotInPixels.x / rect.width : 0.5f,
                rect.height != 0 ? pivotInPixels.y / rect.height : 0.5f};
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace engine
