#pragma once
// Sprites and proportions of textures.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"

namespace Extensions::TextureExtensions {

// A sprite over the whole texture, its pivot given as (width / 2, height / 2) in the texture's
// pixels: the sprite's centre.
std::shared_ptr<engine::Sprite> CreateDefaultSprite(const engine::Texture2D& texture2D);
// width / height as a float.
float GetAspectRatio(const engine::Texture2D& texture2D);

}  // namespace Extensions::TextureExtensions
