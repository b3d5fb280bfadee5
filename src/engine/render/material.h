#pragma once
// A material: a name and named properties (colours, floats, texture offsets and scales) that the
// backend draws with. Materials are shared resources held by std::shared_ptr; a renderer makes
// its own copy on first use of MeshRenderer::material() so that changing one object's colour
// leaves the others alone.
//
// Colour properties the engine draws with: "_Color" (the surface colour; white when absent) and
// "_RimColor" (the edge colour; none when absent). Floats the mesh renderer reads: "_Hazard" (a
// box marked as dangerous: striped and glowing in its rim colour) and "_Shadow" (a quad drawn as
// a soft shadow lying flat under its origin, "_Color" giving its tone and opacity).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Material {
  public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}
    // A copy with the same properties, named "<name> (Instance)".
    static std::shared_ptr<Material> Instance(const Material& source);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A stable number for a property name, as the platform's property identifiers.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // Setting a property the material does not have adds it.
    void SetColor(std::string_view property, Color value);
    void SetColor(int propertyId, Color value) { SetColor(PropertyName(propertyId), value); }
    // The colour, or transparent black (0, 0, 0, 0) for a property the material does not have.
    Color GetColor(std::string_view property) const;
    Color GetColor(int propertyId) const { return GetColor(PropertyName(propertyId)); }
    std::optional<Color> FindColor(std::string_view property) const;
    // "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 when absent

    // Texture placement per texture property ("_MainTex" and the like); offset (0, 0) and
    // scale (1, 1) until set.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(int propertyId, Vector2 offset) {
        SetTextureOffset(PropertyName(propertyId), offset);
    }
    Vector2 GetTextureOffset(int propertyId) const {
        return GetTextureOffset(PropertyName(propertyId));
    }
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;
    // The texture bound to a texture property, by name; empty when none.
    void SetTexture(std::string_view property, std::string textureName);
    std::string GetTexture(std::string_view property) const;

    // Has a colour, float or texture property of that name.
    bool HasProperty(std::string_view property) const;
    bool HasProperty(int propertyId) const { return HasProperty(PropertyName(propertyId)); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

  private:
    struct TextureSlot {
        std::string texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
