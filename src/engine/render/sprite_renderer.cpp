#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform& t = transform();
    if (!sprite) {
        Vector3 p = t.position();
        return {p, p, p, p};
    }
    const float ppu = sprite->pixelsPerUnit;
    const float w = sprite->width / ppu, h = sprite->height / ppu;
    // 200 pixels at 100 per unit with pivot.x 0.5 span -1 to 1; flipping negates both ends, so the
    // pivot stays put.
    float x0 = -sprite->pivot.x * w, x1 = x0 + w;
    float y0 = -sprite->pivot.y * h, y1 = y0 + h;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    return {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x0, y1, 0}),
            t.TransformPoint({x1, y1, 0}), t.TransformPoint({x1, y0, 0})};
}

Bounds SpriteRenderer::bounds() const {
    auto c = WorldCorners();
    Bounds b = Bounds::FromMinMax(c[0], c[2]);
    // A rotated picture can reach beyond the box of two opposite corners.
    b.Encapsulate(c[1]);
    b.Encapsulate(c[3]);
    return b;
}

Color SpriteRenderer::DrawColor() const {
    return color;
}

}  // namespace engine
