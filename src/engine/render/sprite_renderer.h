#pragma once
// Draws a sprite in the 3D scene as a flat picture in the object's x-y plane: the sprite's pivot
// at the object's origin, one world unit per pixelsPerUnit pixels before the object's scale.
#include <array>
#include <memory>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {
  public:
    RendererKind kind() const override { return RendererKind::Sprite; }

    // The picture; none draws nothing.
    std::shared_ptr<const Sprite> sprite;
    // Multiplies the sprite's colours.
    Color color = Color::White();
    // Mirror the picture about the pivot.
    bool flipX = false;
    bool flipY = false;

    // The picture's corners in world space (bottom-left, top-left, top-right, bottom-right before
    // flipping); all at the object's position without a sprite.
    std::array<Vector3, 4> WorldCorners() const;
    // The world-space box around the drawn picture; size 0 at the object's position without a
    // sprite.
    Bounds bounds() const;
    // The tint the picture is drawn with (the backend finds the picture itself by name).
    Color DrawColor() const;
};

}  // namespace engine
