#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphics.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Light from above, a little to the left and in front, for a readable flat shading.
const Vector3 kToLight = Vector3{-0.3f, 0.8f, -0.5f}.Normalized();

Color Shade(Color c, Vector3 normal) {
    float k = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(normal, kToLight));
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighten(Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

Color SurfaceColor(const Renderer& r) {
    if (const auto& m = r.sharedMaterial()) {
        if (auto c = m->FindColor("_Color")) return *c;
    }
    return Color::White();
}

void Tri(std::vector<DrawVertex>& out, DrawVertex a, DrawVertex b, DrawVertex c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void Quad(std::vector<DrawVertex>& out, DrawVertex a, DrawVertex b, DrawVertex c, DrawVertex d) {
    Tri(out, a, b, c);
    Tri(out, a, c, d);
}

// A camera's projection onto a target, with the camera's placement read once per frame.
struct View {
    View(const Camera& cam, float w, float h) : camera(cam), width(w), height(h) {
        const Transform& ct = cam.transform();
        camPos = ct.position();
        Quaternion q = ct.rotation();
        invRot = q.Inverse();
        camFwd = q * Vector3::Forward();
        areaW = std::max(1.0f, w * cam.rect.width);
        areaH = std::max(1.0f, h * cam.rect.height);
        tanHalf = std::tan(cam.fieldOfView * 0.5f * kPi / 180.0f);
    }
    // Target pixels (top-left origin) and the distance in front of the camera; the same
    // projection as Camera::WorldToScreenPoint.
    Vector3 Project(Vector3 world) const {
        Vector3 p = invRot * (world - camPos);
        float halfH;
        if (camera.orthographic) {
            halfH = camera.orthographicSize;
        } else {
            float d = std::fabs(p.z) < 1e-6f ? 1e-6f : p.z;
            halfH = d * tanHalf;
        }
        float halfW = halfH * areaW / areaH;
        float x = camera.rect.x * width + (0.5f + p.x / (2 * halfW)) * areaW;
        float y = camera.rect.y * height + (0.5f + p.y / (2 * halfH)) * areaH;
        return {x, height - y, p.z};
    }
    float PixelsPerUnit(float distance) const {
        float halfH = camera.orthographic ? camera.orthographicSize : std::fabs(distance) * tanHalf;
        return areaH / (2 * halfH);
    }
    bool InRange(float z) const { return z > camera.nearClipPlane && z <= camera.farClipPlane; }

    const Camera& camera;
    float width, height;
    Vector3 camPos, camFwd;
    Quaternion invRot;
    float areaW = 1, areaH = 1, tanHalf = 1;
};

// An object's local-to-world map, from four transformed points (exact: the composition of
// translations, rotations and scales is affine).
struct LocalToWorld {
    explicit LocalToWorld(const Transform& t) {
        o = t.TransformPoint({0, 0, 0});
        x = t.TransformPoint({1, 0, 0}) - o;
        y = t.TransformPoint({0, 1, 0}) - o;
        z = t.TransformPoint({0, 0, 1}) - o;
    }
    Vector3 Point(Vector3 l) const { return o + x * l.x + y * l.y + z * l.z; }
    Vector3 o, x, y, z;
};

struct Pending {
    float depth;
    int order;
    std::size_t sequence;
    DrawCommand command;
};

void DrawMesh(const View& v, const MeshRenderer& r, std::vector<Pending>& out, DrawStats& stats) {
    const Transform& t = r.transform();
    Vector3 centre = v.Project(t.position());
    if (!v.InRange(centre.z)) return;
    Color base = SurfaceColor(r);
    DrawCommand cmd;
    cmd.kind = DrawKind::Mesh;
    cmd.objectName = r.gameObject().Name();
    cmd.instanceId = r.gameObject().InstanceId();
    Vector3 e = r.mesh.extents();
    const Vector3 camPos = v.camPos;
    const Vector3 camFwd = v.camFwd;
    const LocalToWorld toWorld(t);
    const Quaternion rotation = t.rotation();
    auto facing = [&](Vector3 normal, Vector3 at) {
        Vector3 view = v.camera.orthographic ? camFwd : at - camPos;
        return Vector3::Dot(normal, view) < 0;
    };
    switch (r.mesh.kind) {
        case MeshKind::Cube: {
            // Each face: its normal axis and sign; corners go round the face.
            for (int axis = 0; axis < 3; ++axis) {
                for (int sign = -1; sign <= 1; sign += 2) {
                    Vector3 n{axis == 0 ? float(sign) : 0, axis == 1 ? float(sign) : 0,
                              axis == 2 ? float(sign) : 0};
                    Vector3 u{axis == 1 ? 1.0f : 0, axis == 2 ? 1.0f : 0, axis == 0 ? 1.0f : 0};
                    Vector3 w = Vector3::Cross(n, u);
                    Vector3 local[4];
                    const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
                    for (int k = 0; k < 4; ++k) {
                        Vector3 p = n + u * su[k] + w * sw[k];
                        local[k] = Vector3::Scale(p, e);
                    }
                    Vector3 worldN = rotation * n;
                    Vector3 faceCentre = toWorld.Point(Vector3::Scale(n, e));
                    if (!facing(worldN, faceCentre)) continue;
                    DrawVertex q[4];
                    bool visible = true;
                    for (int k = 0; k < 4; ++k) {
                        Vector3 s = v.Project(toWorld.Point(local[k]));
                        if (!v.InRange(s.z)) visible = false;
                        q[k] = {{s.x, s.y}, Shade(base, worldN)};
                    }
                    if (visible) Quad(cmd.triangles, q[0], q[1], q[2], q[3]);
                }
            }
            break;
        }
        case MeshKind::Sphere: {
            Vector3 s = t.lossyScale();
            float radius = e.x * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            float px = radius * v.PixelsPerUnit(centre.z);
            Color rim = base * 0.75f;
            rim.a = base.a;
            if (const auto& m = r.sharedMaterial()) {
                if (auto c = m->FindColor("_RimColor")) rim = *c;
            }
            DrawVertex mid{{centre.x, centre.y}, Lighten(base, 0.25f)};
            const int segments = 32;
            for (int i = 0; i < segments; ++i) {
                float a0 = 2 * kPi * float(i) / segments, a1 = 2 * kPi * float(i + 1) / segments;
                Tri(cmd.triangles, mid,
                    {{centre.x + std::cos(a0) * px, centre.y + std::sin(a0) * px}, rim},
                    {{centre.x + std::cos(a1) * px, centre.y + std::sin(a1) * px}, rim});
            }
            break;
        }
        case MeshKind::Quad: {
            Vector3 n = rotation * Vector3{0, 0, -1};
            DrawVertex q[4];
            const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vector3 p = v.Project(toWorld.Point({sx[k] * e.x, sy[k] * e.y, 0}));
                if (!v.InRange(p.z)) return;
                q[k] = {{p.x, p.y}, Shade(base, Vector3::Dot(n, camFwd) < 0 ? n : -n)};
            }
            Quad(cmd.triangles, q[0], q[1], q[2], q[3]);
            break;
        }
    }
    if (cmd.triangles.empty()) return;
    ++stats.meshRenderers;
    out.push_back({centre.z, r.sortingOrder, out.size(), std::move(cmd)});
}

void DrawTrail(const View& v, const TrailRenderer& r, double now, std::vector<Pending>& out,
               DrawStats& stats) {
    // Head first, then the recorded points from the newest.
    struct P {
        Vector3 screen;
        float t;
    };
    std::vector<P> pts;
    Vector3 head = v.Project(r.transform().position());
    pts.push_back({head, 0});
    const auto& recorded = r.points();
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it) {
        float age = static_cast<float>(now - it->time);
        float t = r.time > 0 ? std::clamp(age / r.time, 0.0f, 1.0f) : 1.0f;
        pts.push_back({v.Project(it->position), t});
    }
    if (pts.size() < 2) return;
    Color tint = SurfaceColor(r);
    DrawCommand cmd;
    cmd.kind = DrawKind::Trail;
    cmd.objectName = r.gameObject().Name();
    cmd.instanceId = r.gameObject().InstanceId();
    auto edge = [&](std::size_t i, DrawVertex& left, DrawVertex& right) {
        Vector3 a = pts[i == 0 ? 0 : i - 1].screen;
        Vector3 b = pts[i + 1 < pts.size() ? i + 1 : i].screen;
        Vector2 dir{b.x - a.x, b.y - a.y};
        float len = dir.Magnitude();
        Vector2 n = len > 1e-4f ? Vector2{-dir.y / len, dir.x / len} : Vector2{0, 1};
        const P& p = pts[i];
        float half = 0.5f * r.WidthAt(p.t) * (p.screen.z > 0 ? v.PixelsPerUnit(p.screen.z) : 0);
        Color c = r.ColorAt(p.t) * tint;
        left = {{p.screen.x + n.x * half, p.screen.y + n.y * half}, c};
        right = {{p.screen.x - n.x * half, p.screen.y - n.y * half}, c};
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (!v.InRange(pts[i].screen.z) || !v.InRange(pts[i + 1].screen.z)) continue;
        DrawVertex l0, r0, l1, r1;
        edge(i, l0, r0);
        edge(i + 1, l1, r1);
        Quad(cmd.triangles, l0, l1, r1, r0);
    }
    if (cmd.triangles.empty()) return;
    ++stats.trails;
    out.push_back({head.z, r.sortingOrder, out.size(), std::move(cmd)});
}

void DrawSprite(const View& v, const SpriteRenderer& r, std::vector<Pending>& out) {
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
    DrawCommand cmd;
    cmd.kind = DrawKind::Sprite;
    cmd.objectName = r.gameObject().Name();
    cmd.instanceId = r.gameObject().InstanceId();
    cmd.sprite = r.sprite->name;
    Quad(cmd.triangles, q[0], q[1], q[2], q[3]);
    out.push_back(
        {v.Project(r.transform().position()).z, r.sortingOrder, out.size(), std::move(cmd)});
}

void DrawParticles(const View& v, const ParticleSystem& ps, std::vector<Pending>& out,
                   DrawStats& stats) {
    if (ps.particles().empty()) return;
    DrawCommand cmd;
    cmd.kind = DrawKind::Particles;
    cmd.objectName = ps.gameObject().Name();
    cmd.instanceId = ps.gameObject().InstanceId();
    int drawn = 0;
    for (const Particle& p : ps.particles()) {
        Vector3 s = v.Project(ps.WorldPosition(p));
        if (!v.InRange(s.z)) continue;
        float half = std::max(0.5f, 0.5f * p.size * v.PixelsPerUnit(s.z));
        Quad(cmd.triangles, {{s.x - half, s.y - half}, p.color},
             {{s.x + half, s.y - half}, p.color}, {{s.x + half, s.y + half}, p.color},
             {{s.x - half, s.y + half}, p.color});
        ++drawn;
    }
    if (!drawn) return;
    ++stats.particleSystems;
    stats.particles += drawn;
    Vector3 centre = v.Project(ps.transform().position());
    out.push_back({centre.z, 0, out.size(), std::move(cmd)});
}

// The boundary point of rect hit by a ray from c at angle a (degrees), c inside or on rect.
Vector2 RayToRect(Vector2 c, float degrees, const Rect& r) {
    float a = degrees * kPi / 180.0f;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = std::numeric_limits<float>::infinity();
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (!std::isfinite(t) || t < 0) t = 0;
    return c + d * t;
}

// A pie of rect around c from start sweeping by sweep degrees (negative: clockwise), as a fan.
void Pie(std::vector<Vector2>& fan, Vector2 c, float start, float sweep, const Rect& r) {
    std::vector<float> angles;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
    // The rectangle's corners inside the sweep keep the edges straight.
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    for (const Vector2& k : corners) {
        Vector2 d = k - c;
        if (d.SqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * 180.0f / kPi;
        for (float turn = -720; turn <= 720; turn += 360) {
            if (a + turn > lo && a + turn < hi) angles.push_back(a + turn);
        }
    }
    std::sort(angles.begin(), angles.end());
    if (sweep < 0) std::reverse(angles.begin(), angles.end());
    fan.clear();
    fan.push_back(c);
    for (float a : angles) fan.push_back(RayToRect(c, a, r));
}

void DrawImage(const UIGraphicView& view, const Image& image, float height, DrawList& list) {
    const Rect full = view.layout.rect;
    Rect r = full;
    Color c = image.color * view.tint;
    if (image.sprite) c = c * image.sprite->color;
    c.a *= view.groupAlpha;
    std::vector<Vector2> fan;  // local points; fan[0] is the hub
    float f = image.fillAmount();
    if (image.type == ImageType::Filled && f <= 0) return;
    bool cw = image.fillClockwise;
    if (image.type != ImageType::Filled || f >= 1) {
        fan = {
            {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    } else {
        switch (image.fillMethod) {
            case FillMethod::Horizontal:
                if (image.fillOrigin == FillOrigin::Right)
                    r = Rect(r.xMax() - r.width * f, r.y, r.width * f, r.height);
                else
                    r.width *= f;
                fan = {{r.xMin(), r.yMin()},
                       {r.xMax(), r.yMin()},
                       {r.xMax(), r.yMax()},
                       {r.xMin(), r.yMax()}};
                break;
            case FillMethod::Vertical:
                if (image.fillOrigin == FillOrigin::Top)
                    r = Rect(r.x, r.yMax() - r.height * f, r.width, r.height * f);
                else
                    r.height *= f;
                fan = {{r.xMin(), r.yMin()},
                       {r.xMax(), r.yMin()},
                       {r.xMax(), r.yMax()},
                       {r.xMin(), r.yMax()}};
                break;
            case FillMethod::Radial360: {
                const float starts[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
                Pie(fan, r.center(), starts[std::clamp(image.fillOrigin, 0, 3)],
                    (cw ? -360.0f : 360.0f) * f, r);
                break;
            }
            case FillMethod::Radial180: {
                // The hub is the middle of the origin edge; the sweep covers the half turn inside.
                const Vector2 hubs[4] = {{r.center().x, r.yMin()},
                                         {r.xMin(), r.center().y},
                                         {r.center().x, r.yMax()},
                                         {r.xMax(), r.center().y}};
                const float starts[4] = {180, 90, 0, -90};
                int o = std::clamp(image.fillOrigin, 0, 3);
                float start = cw ? starts[o] : starts[o] - 180;
                Pie(fan, hubs[o], start, (cw ? -180.0f : 180.0f) * f, r);
                break;
            }
            case FillMethod::Radial90: {
                const Vector2 hubs[4] = {{r.xMin(), r.yMin()},
                                         {r.xMin(), r.yMax()},
                                         {r.xMax(), r.yMax()},
                                         {r.xMax(), r.yMin()}};
                const float starts[4] = {90, 0, -90, 180};
                int o = std::clamp(image.fillOrigin, 0, 3);
                float start = cw ? starts[o] : starts[o] - 90;
                Pie(fan, hubs[o], start, (cw ? -90.0f : 90.0f) * f, r);
                break;
            }
        }
    }
    DrawCommand cmd;
    cmd.kind = DrawKind::Image;
    cmd.objectName = image.gameObject().Name();
    cmd.instanceId = image.gameObject().InstanceId();
    cmd.sprite = image.spriteName();
    auto px = [&](Vector2 local) {
        Vector2 s = view.layout.toScreen.Apply(local);
        Vector2 uv{full.width != 0 ? (local.x - full.xMin()) / full.width : 0,
                   full.height != 0 ? 1 - (local.y - full.yMin()) / full.height : 0};
        return DrawVertex{{s.x, height - s.y}, c, uv};
    };
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        Tri(cmd.triangles, px(fan[0]), px(fan[i]), px(fan[i + 1]));
    ++list.stats.images;
    list.commands.push_back(std::move(cmd));
}

void DrawTextLabel(const UIGraphicView& view, const Text& text, float height, DrawList& list) {
    if (text.text.empty()) return;
    const Affine2& m = view.layout.toScreen;
    const Rect& r = view.layout.rect;
    Vector2 corners[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}),
                          m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMin(), r.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    float scale = std::sqrt(m.a * m.a + m.b * m.b);
    // Best-fit labels take the size at which they fit their box, measured in canvas units.
    const float fontSize = ui::FittedFontSize(text, {r.width, r.height});
    DrawCommand cmd;
    cmd.kind = DrawKind::Text;
    cmd.objectName = text.gameObject().Name();
    cmd.instanceId = text.gameObject().InstanceId();
    Color c = text.color * view.tint;
    c.a *= view.groupAlpha;
    cmd.text = {
        text.text,      text.font,        fontSize * scale, text.fontStyle,
        text.alignment, text.lineSpacing, Rect(x0, height - y1, x1 - x0, y1 - y0),   c};
    ++list.stats.texts;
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
            DrawMesh(view, static_cast<const MeshRenderer&>(*r), pending, list.stats);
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
    bool first = true;
    for (Camera* cam : Camera::allCameras(world)) {
        // A camera with a render target draws into it instead of the screen.
        if (cam->targetTexture) {
            cam->Render();
            continue;
        }
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            Color bg = cam->backgroundColor;
            bg.a = 1;
            if (first) {
                list.clearColor = bg;
            } else {
                // A later camera clears only its own part of the screen.
                float x0 = cam->rect.x * float(list.width),
                      x1 = (cam->rect.x + cam->rect.width) * float(list.width);
                float y0 = float(list.height) * (1 - cam->rect.y - cam->rect.height),
                      y1 = float(list.height) * (1 - cam->rect.y);
                DrawCommand clear;
                clear.kind = DrawKind::Clear;
                clear.objectName = cam->gameObject().Name();
                Quad(clear.triangles, {{x0, y0}, bg}, {{x1, y0}, bg}, {{x1, y1}, bg},
                     {{x0, y1}, bg});
                list.commands.push_back(std::move(clear));
            }
        }
        first = false;
        AppendCameraView(world, *cam, list);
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
