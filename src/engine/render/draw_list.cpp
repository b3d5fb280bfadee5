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
#include "engine/render/screen_overlay.h"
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
    DrawCommand cmd = list.TakeCommand();
    cmd.kind = DrawKind::Clear;
    cmd.objectName = name;
    Quad(cmd.triangles, {{x0, y0}, top}, {{x1, y0}, top}, {{x1, y1}, bottom}, {{x0, y1}, bottom});
    list.commands.push_back(std::move(cmd));
}

// Whether the command is one colour over the whole target: two or more triangles, every vertex
// of that colour, whose bounds cover the target and whose area fills those bounds.
bool CoversTarget(const DrawCommand& c, float w, float h, Color* color) {
    if (c.kind != DrawKind::Image || c.triangles.size() < 6) return false;
    const Color one = c.triangles.front().color;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, area = 0;
    for (std::size_t i = 0; i < c.triangles.size(); i += 3) {
        const Vector2 a = c.triangles[i].position, b = c.triangles[i + 1].position,
                      d = c.triangles[i + 2].position;
        area += 0.5f * std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
    }
    for (const DrawVertex& v : c.triangles) {
        if (!(v.color == one)) return false;
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    if (x0 > 0 || y0 > 0 || x1 < w || y1 < h) return false;
    if (area < 0.999f * (x1 - x0) * (y1 - y0)) return false;
    *color = one;
    return true;
}

// A translucent layer of one colour over the whole target (a panel's dimmed backdrop, a fade)
// costs a renderer every pixel of the screen blended once more. Composited over what lies below
// it, it maps each colour c below to a * layer + (1 - a) * c, which is linear: the same picture
// comes from mapping the colours of the clear colour, the vertices and the texts drawn before
// it, and leaving the layer out.
void FoldCoveringLayers(DrawList& list) {
    const float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        Color layer;
        if (!CoversTarget(list.commands[i], w, h, &layer)) continue;
        const float a = std::clamp(layer.a, 0.0f, 1.0f);
        auto map = [&](Color& c) {
            c.r = layer.r * a + c.r * (1 - a);
            c.g = layer.g * a + c.g * (1 - a);
            c.b = layer.b * a + c.b * (1 - a);
        };
        map(list.clearColor);
        for (std::size_t j = 0; j < i; ++j) {
            DrawCommand& below = list.commands[j];
            for (DrawVertex& v : below.triangles) map(v.color);
            if (below.kind == DrawKind::Text) map(below.text.color);
        }
        list.GiveBack(std::move(list.commands[i]));
        list.commands.erase(list.commands.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }
}

}  // namespace

// The n-th command taken in a frame gets the buffers of the n-th one of the frame before: the
// drawables come in the same order every frame, so each finds buffers of the size it needs.
DrawCommand DrawList::TakeCommand() {
    DrawCommand c;
    if (taken_ < spare.size()) c = std::move(spare[taken_]);
    c.slot = taken_++;
    return c;
}

void DrawList::GiveBack(DrawCommand&& c) {
    if (c.slot >= spare.size()) spare.resize(c.slot + 1);
    c.kind = DrawKind::Mesh;
    c.triangles.clear();
    c.objectName.clear();
    c.instanceId = 0;
    c.sprite.clear();
    std::string text = std::move(c.text.text), font = std::move(c.text.font);
    text.clear();
    font.clear();
    c.text = {};
    c.text.text = std::move(text);
    c.text.font = std::move(font);
    spare[c.slot] = std::move(c);
}

void DrawList::Reset() {
    for (DrawCommand& c : commands) GiveBack(std::move(c));
    commands.clear();
    taken_ = 0;
    pending.clear();
    stats = {};
    clearColor = Color::Black();
}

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
    std::vector<Pending>& pending = list.pending;
    pending.clear();
    const double now = world.time().time();
    thread_local std::vector<Renderer*> renderers;  // kept between frames
    thread_local std::vector<ParticleSystem*> particleSystems;
    rs.GetRenderers(renderers);
    rs.GetParticleSystems(particleSystems);
    for (Renderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        if (r->kind() == RendererKind::Mesh)
            DrawMeshWrapped(view, static_cast<const MeshRenderer&>(*r), list, list.stats);
        else if (r->kind() == RendererKind::Sprite)
            DrawSprite(view, static_cast<const SpriteRenderer&>(*r), list);
        else
            DrawTrail(view, static_cast<const TrailRenderer&>(*r), now, list, list.stats);
    }
    for (ParticleSystem* ps : particleSystems) {
        if (ps->isActiveAndEnabled()) DrawParticles(view, *ps, list, list.stats);
    }
    // Far to near (the painter's order); at equal distance by sorting order, then as found (the
    // sequence is unique, so the order is total and needs no stable sort's buffer).
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (Pending& p : pending) list.commands.push_back(std::move(p.command));
    pending.clear();
}

void AppendCanvases(World& world, DrawList& list) {
    const float h = static_cast<float>(list.height);
    thread_local std::vector<UIGraphicView> graphics;  // kept between frames
    ui::CollectGraphics(world, static_cast<float>(list.width), h, graphics);
    for (const UIGraphicView& v : graphics) {
        if (v.graphic->kind() == GraphicKind::Image)
            DrawImage(v, static_cast<const Image&>(*v.graphic), h, list);
        else
            DrawTextLabel(v, static_cast<const Text&>(*v.graphic), h, list);
    }
}

DrawList BuildDrawList(World& world, int width, int height) {
    DrawList list;
    BuildDrawList(world, width, height, list);
    return list;
}

void BuildDrawList(World& world, int width, int height, DrawList& list) {
    list.Reset();
    list.width = std::max(1, width);
    list.height = std::max(1, height);
    const float w = float(list.width), h = float(list.height);
    bool first = true;
    thread_local std::vector<Camera*> cameras;  // kept between frames
    Camera::GetAllCameras(world, cameras);
    for (Camera* cam : cameras) {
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
    FoldCoveringLayers(list);
    // A tool's marks, when the target is the screen they were laid out for.
    if (const ScreenOverlay* overlay = world.FindSystem<ScreenOverlay>();
        overlay && !overlay->commands.empty()) {
        const Screen& screen = world.GetSystem<Screen>();
        const float sx = w / static_cast<float>(std::max(1, screen.width()));
        const float sy = h / static_cast<float>(std::max(1, screen.height()));
        for (DrawCommand c : overlay->commands) {
            for (DrawVertex& v : c.triangles) v.position = {v.position.x * sx, v.position.y * sy};
            c.text.box = {c.text.box.x * sx, c.text.box.y * sy, c.text.box.width * sx,
                          c.text.box.height * sy};
            c.text.fontSize *= sy;
            list.commands.push_back(std::move(c));
        }
    }
}

DrawList BuildDrawList(World& world) {
    auto& screen = world.GetSystem<Screen>();
    return BuildDrawList(world, screen.width(), screen.height());
}

namespace {

bool SameText(const DrawText& a, const DrawText& b) {
    return a.text == b.text && a.font == b.font && a.fontSize == b.fontSize && a.style == b.style &&
           a.alignment == b.alignment && a.lineSpacing == b.lineSpacing && a.box.x == b.box.x &&
           a.box.y == b.box.y && a.box.width == b.box.width && a.box.height == b.box.height &&
           a.color == b.color;
}

bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color &&
           a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

}  // namespace

bool SameCommand(const DrawCommand& x, const DrawCommand& y) {
    if (x.kind != y.kind || x.triangles.size() != y.triangles.size() || x.sprite != y.sprite)
        return false;
    if (x.kind == DrawKind::Text && !SameText(x.text, y.text)) return false;
    return std::equal(x.triangles.begin(), x.triangles.end(), y.triangles.begin(), SameVertex);
}

bool SameDrawing(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height || a.clearColor != b.clearColor ||
        a.commands.size() != b.commands.size())
        return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        if (!SameCommand(a.commands[i], b.commands[i])) return false;
    }
    return true;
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
