#include "engine/render/draw_list.h"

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

namespace engine {

using namespace draw_detail;

namespace {

// A full-target quad from top to bottom colour.
void Backdrop(DrawList& list, const std::string& name, float x0, float y0, float x1, float y1,
              Color top, Color bottom) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Clear;
    cmd.objectName = name;
    Quad(cmd.triangles, {{x0, y0}, top}, {{x1, y0}, top}, {{x1, y1}, bottom}, {{x0, y1}, bottom});
    list.commands.push_back(std::move(cmd));
}

}  // namespace

std::vector<std::string> DrawList::texts() const {
    std::vector<std::string> out;
    for (const DrawCommand& c : commands) {
        if (c.kind == DrawKind::Text) out.push_back(c.text.text);
    }
    return out;
}

void AppendCameraView(World& world, const Camera& camera, DrawList& list) {
    View view(camera, static_cast<float>(list.width), static_cast<float>(list.height));
    RenderSystem& rs = world.GetSystem<RenderSystem>();
    std::vector<Pending> pending;
    const double now = world.time().time();
    for (Renderer* r : rs.renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        if (r->kind() == RendererKind::Mesh)
            DrawMeshWrapped(view, static_cast<const MeshRenderer&>(*r), pending, list.stats);
        else if (r->kind() == RendererKind::Sprite)
            DrawSprite(view, static_cast<const SpriteRenderer&>(*r), pending);
        else
            DrawTrail(view, static_cast<const TrailRenderer&>(*r), now, pending, list.stats);
    }
    for (ParticleSystem* ps : rs.particleSystems()) {
        if (ps->isActiveAndEnabled()) DrawParticles(view, *ps, pending, list.stats);
    }
    // Far to near (the painter's order); at equal distance by sorting order, then as found.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (Pending& p : pending) list.commands.push_back(std::move(p.command));
}

void AppendCanvases(World& world, DrawList& list) {
    const float h = static_cast<float>(list.height);
    for (const UIGraphicView& v : ui::CollectGraphics(world, static_cast<float>(list.width), h)) {
        if (v.graphic->kind() == GraphicKind::Image)
            DrawImage(v, static_cast<const Image&>(*v.graphic), h, list);
        else
            DrawTextLabel(v, static_cast<const Text&>(*v.graphic), h, list);
    }
}

DrawList BuildDrawList(World& world, int width, int height) {
    DrawList list;
    list.width = std::max(1, width);
    list.height = std::max(1, height);
    const float w = float(list.width), h = float(list.height);
    bool first = true;
    for (Camera* cam : Camera::allCameras(world)) {
        // A camera with a render target draws into it instead of the screen.
        if (cam->targetTexture) {
            cam->Render();
            continue;
        }
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            Color bg = Opaque(cam->backgroundColor);
            Color bottom = Darken(bg, std::clamp(cam->backgroundFalloff, 0.0f, 1.0f));
            float x0 = cam->rect.x * w, x1 = (cam->rect.x + cam->rect.width) * w;
            float y0 = h * (1 - cam->rect.y - cam->rect.height), y1 = h * (1 - cam->rect.y);
            if (first) {
                list.clearColor = bg;
                // A camera with a bottom colour fills its target with a vertical gradient.
                if (bottom != bg) Backdrop(list, cam->gameObject().Name(), 0, 0, w, h, bg, bottom);
            } else {
                // A later camera clears only its own part of the screen.
                Backdrop(list, cam->gameObject().Name(), x0, y0, x1, y1, bg, bottom);
            }
        }
        first = false;
        AppendCameraView(world, *cam, list);
    }
    if (const ScreenEffects* effects = world.FindSystem<ScreenEffects>()) {
        // The shake moves the scene, never the canvases; the flash covers the scene only.
        const Vector2 offset = effects->ShakeOffset(h);
        if (offset.x != 0 || offset.y != 0) {
            for (DrawCommand& c : list.commands) {
                if (c.kind == DrawKind::Clear) continue;
                for (DrawVertex& vert : c.triangles) vert.position = vert.position + offset;
            }
        }
        const Color flash = effects->FlashColor();
        if (flash.a > 0) Backdrop(list, "Flash", 0, 0, w, h, flash, flash);
    }
    AppendCanvases(world, list);
    return list;
}

DrawList BuildDrawList(World& world) {
    auto& screen = world.GetSystem<Screen>();
    return BuildDrawList(world, screen.width(), screen.height());
}

DrawList ScaleDrawList(const DrawList& list, int factor) {
    DrawList out = list;
    if (factor <= 1) return out;
    const float f = static_cast<float>(factor);
    out.width *= factor;
    out.height *= factor;
    for (DrawCommand& c : out.commands) {
        for (DrawVertex& v : c.triangles) v.position = v.position * f;
        c.text.fontSize *= f;
        c.text.box =
            Rect(c.text.box.x * f, c.text.box.y * f, c.text.box.width * f, c.text.box.height * f);
    }
    return out;
}

}  // namespace engine
