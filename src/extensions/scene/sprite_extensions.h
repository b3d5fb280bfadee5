#pragma once
// Sizing a sprite renderer by the world size of what it draws.
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"

namespace Extensions::SpriteExtensions {

// Sets the local scale to (1, 1, 1), measures the renderer's world size, then sets the local scale
// to (s, s, 1) with s = scale / the larger of width and height: the sprite's larger side then
// measures scale.
void SetAbsoluteScale(engine::SpriteRenderer& spriteRenderer, float scale);
// Measures the renderer's world size with the current scale and sets the local scale to
// (scaleX / width, scaleY / height, 1); unlike the uniform form it does not reset the scale first.
void SetAbsoluteScale(engine::SpriteRenderer& spriteRenderer, float scaleX, float scaleY);
void SetAbsoluteScale(engine::SpriteRenderer& spriteRenderer, engine::Vector2 scale);

}  // namespace Extensions::SpriteExtensions
