#include "extensions/scene/sprite_extensions.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace Extensions::SpriteExtensions {

void SetAbsoluteScale(engine::SpriteRenderer& spriteRenderer, float scale) {
    engine::Transform& t = spriteRenderer.transform();
    // Bounds include the current scale, so it is reset before measuring; otherwise a repeated call
    // would divide by an already scaled size. A 4 x 2 sprite with scale 2 gets s = 0.5 and
    // measures 2 x 1.
    t.SetLocalScale({1, 1, 1});
    const engine::Vector3 size = spriteRenderer.bounds().size;
    const float s = scale / std::max(size.x, size.y);
    t.SetLocalScale({s, s, 1});
}

void SetAbsoluteScale(engine::SpriteRenderer& spriteRenderer, float scaleX, float scaleY) {
    const engine::Vector3 size = spriteRenderer.bounds().size;
    spriteRenderer.transform().SetLocalScale({scaleX / size.x, scaleY / size.y, 1});
}

void SetAbsoluteScale(engine::SpriteRenderer& spriteRenderer, engine::Vector2 scale) {
    SetAbsoluteScale(spriteRenderer, scale.x, scale.y);
}

}  // namespace Extensions::SpriteExtensions
