#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_detail.h"
#include "engine/render/particle_look.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphics.h"

namespace engine::draw_detail {

void DrawSprite(const View& v, const SpriteRenderer& r, DrawList& list) {
    if (!r.sprite) return;
    auto corners = r.WorldCorners();
    // Corners bottom-left, top-left, top-right, bottom-right of the picture.
    const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    DrawVertex q[4];
    for (int k = 0; k < 4; ++k) {
        Vector3 p = v.Project(corners[k]);
        if (!v.InRange(p.z)) return;
        q[k] = {{p.x, p.y}, r.DrawColor() * r.sprite->color, uv[k]};
    }
    DrawCommand cmd = list.TakeCommand();
    cmd.kind = DrawKind::Sprite;
    cmd.objectName = r.gameObject().Name();
    cmd.instanceId = r.gameObject().InstanceId();
    cmd.sprite = r.sprite->name;
    Quad(cmd.triangles, q[0], q[1], q[2], q[3]);
    list.pending.push_back({v.Project(r.transform().position()).z, r.sortingOrder,
                            list.pending.size(), std::move(cmd)});
}

}  // namespace engine::draw_detail
