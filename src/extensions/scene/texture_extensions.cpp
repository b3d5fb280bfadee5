/*
 * Builds a sprite covering a whole texture and computes a texture's proportions, converting the
 * integer sizes to float before dividing: 1920 x 1080 gives about 1.78, where integer division
 * would give 1.
 */
#include "extensions/scene/texture_extensions.h"

namespace Extensions::TextureExtensions {

std::shared_ptr<engine::Sprite> CreateDefaultSprite(const engine::Texture2D& texture2D) {
    const auto w = static_cast<float>(texture2D.width());
    const auto h = static_cast<float>(texture2D.height());
    return engine::CreateSprite(texture2D, engine::Rect(0, 0, w, h), {w / 2, h / 2});
}

float GetAspectRatio(const engine::Texture2D& texture2D) {
    return static_cast<float>(texture2D.width()) / static_cast<float>(texture2D.height());
}

}  // namespace Extensions::TextureExtensions
