/*
 * Shifts or replaces texture offsets of a material by reading the current offset, changing it and
 * writing it back, so the component that is not addressed keeps its value. The work is done in the
 * overloads that take a property name. The overloads that take an identifier look the name up and
 * forward to them, so a change to the arithmetic belongs in the name forms alone.
 */
#include "extensions/scene/material_extensions.h"

#include <cmath>
#include <string>

namespace Extensions::MaterialExtensions {
namespace {

// A copy: the engine's name table may grow while the name is in use.
std::string Name(int texture) {
    return engine::Material::PropertyName(texture);
}

}  // namespace

void OffsetTexture(engine::Material& material, std::string_view texture, engine::Vector2 offset) {
    material.SetTextureOffset(texture, material.GetTextureOffset(texture) + offset);
}

void OffsetTextureX(engine::Material& material, std::string_view texture, float amount) {
    engine::Vector2 o = material.GetTextureOffset(texture);
    o.x += amount;
    material.SetTextureOffset(texture, o);
}

void OffsetTextureY(engine::Material& material, std::string_view texture, float amount) {
    engine::Vector2 o = material.GetTextureOffset(texture);
    o.y += amount;
    material.SetTextureOffset(texture, o);
}

void OffsetTextureX(engine::Material& material, std::string_view texture, float xOffset,
                    float modulus) {
    engine::Vector2 o = material.GetTextureOffset(texture);
    o.x = std::fmod(o.x + xOffset, modulus);
    // fmod keeps the sign of the sum, so a backward scroll needs this lift: 0.1 - 0.3 leaves -0.2,
    // which becomes 0.8 with modulus 1.
    if (o.x < 0) o.x += modulus;
    material.SetTextureOffset(texture, o);
}

void SetTextureOffsetX(engine::Material& material, std::string_view texture, float value) {
    engine::Vector2 o = material.GetTextureOffset(texture);
    o.x = value;
    material.SetTextureOffset(texture, o);
}

void SetTextureOffsetY(engine::Material& material, std::string_view texture, float value) {
    engine::Vector2 o = material.GetTextureOffset(texture);
    o.y = value;
    material.SetTextureOffset(texture, o);
}

// The temporary string from Name lives until the forwarded call returns, so the view made from it
// stays valid for the whole call.
void OffsetTexture(engine::Material& material, int texture, engine::Vector2 offset) {
    OffsetTexture(material, Name(texture), offset);
}
void OffsetTextureX(engine::Material& material, int texture, float amount) {
    OffsetTextureX(material, Name(texture), amount);
}
void OffsetTextureY(engine::Material& material, int texture, float amount) {
    OffsetTextureY(material, Name(texture), amount);
}
void OffsetTextureX(engine::Material& material, int texture, float xOffset, float modulus) {
    OffsetTextureX(material, Name(texture), xOffset, modulus);
}
void SetTextureOffsetX(engine::Material& material, int texture, float value) {
    SetTextureOffsetX(material, Name(texture), value);
}
void SetTextureOffsetY(engine::Material& material, int texture, float value) {
    SetTextureOffsetY(material, Name(texture), value);
}

}  // namespace Extensions::MaterialExtensions
