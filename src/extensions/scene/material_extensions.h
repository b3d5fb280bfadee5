#pragma once
// Texture offsets of a material, the texture property named by its identifier
// (engine::Material::PropertyToID) or by its name.
#include <string_view>

#include "engine/math/vector.h"
#include "engine/render/material.h"

namespace Extensions::MaterialExtensions {

// offset += the given offset.
void OffsetTexture(engine::Material& material, int texture, engine::Vector2 offset);
void OffsetTexture(engine::Material& material, std::string_view texture, engine::Vector2 offset);
// One component of the offset increased by amount.
void OffsetTextureX(engine::Material& material, int texture, float amount);
void OffsetTextureX(engine::Material& material, std::string_view texture, float amount);
void OffsetTextureY(engine::Material& material, int texture, float amount);
void OffsetTextureY(engine::Material& material, std::string_view texture, float amount);
// x = (x + xOffset) mod modulus (the remainder keeps the sign of the sum), raised by modulus when
// negative.
void OffsetTextureX(engine::Material& material, int texture, float xOffset, float modulus);
void OffsetTextureX(engine::Material& material, std::string_view texture, float xOffset,
                    float modulus);
// One component of the offset set.
void SetTextureOffsetX(engine::Material& material, int texture, float value);
void SetTextureOffsetX(engine::Material& material, std::string_view texture, float value);
void SetTextureOffsetY(engine::Material& material, int texture, float value);
void SetTextureOffsetY(engine::Material& material, std::string_view texture, float value);

}  // namespace Extensions::MaterialExtensions
