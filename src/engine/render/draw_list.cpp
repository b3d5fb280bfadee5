#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/particle_look.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_effects.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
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
// Anti-aliasing: the outlines of solids, discs and ribbons fade out over this many pixels, so
// edges are smooth in the software rasteriser and on renderers without multisampling alike.
constexpr float kFeather = 1.1f;

Color Opaque(Color c) {
    c.a = 1;
    return c;
}

Color Transparent(Color c) {
    c.a = 0;
    return c;
}

// Ambient and diffuse light on the surface colour; on solids also a sheen towards the light that
// keeps the faces of even a black solid apart (its top face reads lighter than its front).
Color Shade(Color c, Vector3 normal, bool withSheen = false) {
    float d = std::max(0.0f, Vector3::Dot(normal, kToLight));
    float k = 0.55f + 0.45f * d;
    float sheen = withSheen ? 0.16f * d * d : 0.0f;
    return {c.r * k + sheen, c.g * k + sheen, c.b * k + sheen, c.a};
}

Color Lighten(Color c, float f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

Color Darken(Color c, float f) {
    return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a};
}

Color SurfaceColor(const Renderer& r) {
    if (const auto& m = r.sharedMaterial()) {
        if (auto c = m->FindColor("_Color")) return *c;
    }
    return Color::White();
}

std::optional<Color> RimColor(const Renderer& r) {
    if (const auto& m = r.sharedMaterial()) return m->FindColor("_RimColor");
    return std::nullopt;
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

// A convex polygon (either winding) as a fan, with an outer fringe that fades to transparent over
// kFeather pixels: the polygon's anti-aliased edge.
// With fan false only the fringe is added (the inside is drawn otherwise).
void FeatheredPolygon(std::vector<DrawVertex>& out, const DrawVertex* p, int n, bool fan = true) {
    if (fan) {
        for (int i = 1; i + 1 < n; ++i) Tri(out, p[0], p[i], p[i + 1]);
    }
    if (n < 3) return;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = p[i].position, b = p[(i + 1) % n].position;
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-3f) return;
    const float side = area > 0 ? 1.0f : -1.0f;
    // The outward normal of edge i (from p[i] to p[i + 1]).
    auto normal = [&](int i) {
        Vector2 d = p[(i + 1) % n].position - p[i].position;
        float len = d.Magnitude();
        if (len < 1e-5f) return Vector2{0, 0};
        return Vector2{d.y / len, -d.x / len} * side;
    };
    DrawVertex outer[16];
    n = std::min(n, 16);
    for (int i = 0; i < n; ++i) {
        Vector2 na = normal((i + n - 1) % n), nb = normal(i);
        Vector2 m = na + nb;
        float len = m.Magnitude();
        m = len > 1e-5f ? m * (1 / len) : nb;
        float cosine = std::max(0.35f, (m.x * nb.x + m.y * nb.y));
        outer[i] = {p[i].position + m * (kFeather / cosine), Transparent(p[i].color), p[i].uv};
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        Quad(out, p[i], p[j], outer[j], outer[i]);
    }
}

// A disc shaded from a bright spot towards a darker limb: rings run from the spot (offset from
// the centre) out to the circle, each with its colour; the last ring fades out for a soft edge.
struct Ring {
    float radius;  // 0 at the spot, 1 on the circle; above 1 beyond it (the feather)
    Color color;
};

void ShadedDisc(std::vector<DrawVertex>& out, Vector2 centre, float radius, Vector2 spot,
                const Ring* rings, int ringCount, int segments) {
    auto at = [&](float rho, float angle) {
        float shift = std::max(0.0f, 1 - rho);
        return Vector2{centre.x + spot.x * shift + std::cos(angle) * radius * rho,
                       centre.y + spot.y * shift + std::sin(angle) * radius * rho};
    };
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * float(i) / float(segments);
        float a1 = 2 * kPi * float(i + 1) / float(segments);
        for (int k = 0; k + 1 < ringCount; ++k) {
            const Ring& in = rings[k];
            const Ring& outRing = rings[k + 1];
            DrawVertex i0{at(in.radius, a0), in.color}, i1{at(in.radius, a1), in.color};
            DrawVertex o0{at(outRing.radius, a0), outRing.color},
                o1{at(outRing.radius, a1), outRing.color};
            if (in.radius <= 0)
                Tri(out, i0, o0, o1);
            else
                Quad(out, i0, o0, o1, i1);
        }
    }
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
        float x = camera.rect.x * width + (0.5f + camera.lensShift.x + p.x / (2 * halfW)) * areaW;
        float y = camera.rect.y * height + (0.5f + camera.lensShift.y + p.y / (2 * halfH)) * areaH;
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

// One face of a box: a lit inner panel in the surface colour with a rim band that blends into
// the rim colour at the face's edges, and an anti-aliased outline.
void BoxFace(const View& v, const LocalToWorld& toWorld, Vector3 n, Vector3 u, Vector3 w,
             Vector3 e, Color face, Color rim, std::vector<DrawVertex>& out) {
    const float eu = std::fabs(Vector3::Dot(u, e)), ew = std::fabs(Vector3::Dot(w, e));
    const float en = std::fabs(Vector3::Dot(n, e));
    // The rim band: a fixed share of the face's smaller side, so long faces keep even edges.
    const float band = 0.22f * std::min(eu, ew);
    const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
    DrawVertex outer[4], inner[4];
    for (int k = 0; k < 4; ++k) {
        Vector3 o = n * en + u * (su[k] * eu) + w * (sw[k] * ew);
        Vector3 i = n * en + u * (su[k] * (eu - band)) + w * (sw[k] * (ew - band));
        Vector3 po = v.Project(toWorld.Point(o)), pi = v.Project(toWorld.Point(i));
        if (!v.InRange(po.z)) return;
        outer[k] = {{po.x, po.y}, rim};
        inner[k] = {{pi.x, pi.y}, face};
    }
    Quad(out, inner[0], inner[1], inner[2], inner[3]);
    for (int k = 0; k < 4; ++k) {
        int j = (k + 1) % 4;
        Quad(out, outer[k], outer[j], inner[j], inner[k]);
    }
    FeatheredPolygon(out, outer, 4, false);
}

void DrawMesh(const View& v, const MeshRenderer& r, Vector3 shift, std::vector<Pending>& out,
              DrawStats& stats) {
    const Transform& t = r.transform();
    Vector3 centre = v.Project(t.position() + shift);
    if (!v.InRange(centre.z)) return;
    Color base = SurfaceColor(r);
    DrawCommand cmd;
    cmd.kind = DrawKind::Mesh;
    cmd.objectName = r.gameObject().Name();
    cmd.instanceId = r.gameObject().InstanceId();
    Vector3 e = r.mesh.extents();
    const Vector3 camPos = v.camPos;
    const Vector3 camFwd = v.camFwd;
    LocalToWorld toWorld(t);
    toWorld.o = toWorld.o + shift;
    const Quaternion rotation = t.rotation();
    auto facing = [&](Vector3 normal, Vector3 at) {
        Vector3 view = v.camera.orthographic ? camFwd : at - camPos;
        return Vector3::Dot(normal, view) < 0;
    };
    switch (r.mesh.kind) {
        case MeshKind::Cube: {
            // Solids are drawn opaque; the rim colour, when the material has one, lights the
            // edges of every face.
            const Color surface = Opaque(base);
            const Color rimBase = Opaque(RimColor(r).value_or(Lighten(surface, 0.3f)));
            for (int axis = 0; axis < 3; ++axis) {
                for (int sign = -1; sign <= 1; sign += 2) {
                    Vector3 n{axis == 0 ? float(sign) : 0, axis == 1 ? float(sign) : 0,
                              axis == 2 ? float(sign) : 0};
                    Vector3 u{axis == 1 ? 1.0f : 0, axis == 2 ? 1.0f : 0, axis == 0 ? 1.0f : 0};
                    Vector3 w = Vector3::Cross(n, u);
                    Vector3 worldN = rotation * n;
                    Vector3 faceCentre = toWorld.Point(Vector3::Scale(n, e));
                    if (!facing(worldN, faceCentre)) continue;
                    const Color face = Shade(surface, worldN, true);
                    const Color rim = Opaque(Shade(rimBase, worldN, true) * 0.5f + rimBase * 0.5f);
                    BoxFace(v, toWorld, n, u, w, e, face, rim, cmd.triangles);
                }
            }
            break;
        }
        case MeshKind::Sphere: {
            Vector3 s = t.lossyScale();
            float radius = e.x * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            float px = radius * v.PixelsPerUnit(centre.z);
            if (px <= 0) break;
            // A lit sphere: a highlight up and to the left, the surface colour, a darker limb,
            // then a soft edge; a small bright glint on top.
            const Color c = Opaque(base);
            const Color limb = Opaque(RimColor(r).value_or(c) * 0.35f + Darken(c, 0.45f) * 0.65f);
            const float feather = kFeather / px;
            const Ring rings[] = {{0, Lighten(c, 0.6f)},
                                  {0.45f, Lighten(c, 0.18f)},
                                  {0.8f, c},
                                  {1, limb},
                                  {1 + feather, Transparent(limb)}};
            const int segments = std::clamp(static_cast<int>(px * 0.9f), 12, 40);
            const Vector2 spot{-0.35f * px, -0.38f * px};
            ShadedDisc(cmd.triangles, {centre.x, centre.y}, px, spot, rings, 5, segments);
            const Color glint{1, 1, 1, 0.85f};
            const Ring shine[] = {{0, glint}, {1, Transparent(glint)}};
            ShadedDisc(cmd.triangles, {centre.x - 0.38f * px, centre.y - 0.42f * px},
                       0.22f * px, {0, 0}, shine, 2, std::max(8, segments / 2));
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
            FeatheredPolygon(cmd.triangles, q, 4);
            break;
        }
    }
    if (cmd.triangles.empty()) return;
    ++stats.meshRenderers;
    out.push_back({centre.z, r.sortingOrder, out.size(), std::move(cmd)});
}

// A mesh, and its copies one or two periods to either side when the renderer wraps and a copy
// is in view.
void DrawMeshWrapped(const View& v, const MeshRenderer& r, std::vector<Pending>& out,
                     DrawStats& stats) {
    DrawMesh(v, r, {}, out, stats);
    if (!(r.wrapWidth > 0)) return;
    const Vector3 pos = r.transform().position();
    const Vector3 here = v.Project(pos);
    if (!v.InRange(here.z)) return;
    const float ppu = v.PixelsPerUnit(here.z);
    Vector3 s = r.transform().lossyScale();
    const Vector3 e = Vector3::Scale(r.mesh.extents(), s);
    const float reach = (std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)}) * 1.8f) * ppu;
    for (int k = 1; k <= 2; ++k) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vector3 shift{float(sign * k) * r.wrapWidth, 0, 0};
            Vector3 p = v.Project(pos + shift);
            if (p.x + reach < 0 || p.x - reach > v.width) continue;
            DrawStats copies;  // a copy is the same renderer: counted once
            DrawMesh(v, r, shift, out, copies);
        }
    }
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
    // Each point's cross-section: the ribbon's two edges and, a feather further out, the
    // transparent rims that smooth them.
    struct Section {
        DrawVertex left, right, leftRim, rightRim;
    };
    auto section = [&](std::size_t i) {
        Vector3 a = pts[i == 0 ? 0 : i - 1].screen;
        Vector3 b = pts[i + 1 < pts.size() ? i + 1 : i].screen;
        Vector2 dir{b.x - a.x, b.y - a.y};
        float len = dir.Magnitude();
        Vector2 n = len > 1e-4f ? Vector2{-dir.y / len, dir.x / len} : Vector2{0, 1};
        const P& p = pts[i];
        float half = 0.5f * r.WidthAt(p.t) * (p.screen.z > 0 ? v.PixelsPerUnit(p.screen.z) : 0);
        Color c = r.ColorAt(p.t) * tint;
        if (r.fade) c.a *= 1 - p.t;
        Vector2 at{p.screen.x, p.screen.y};
        Section s;
        s.left = {at + n * half, c};
        s.right = {at - n * half, c};
        s.leftRim = {at + n * (half + kFeather), Transparent(c)};
        s.rightRim = {at - n * (half + kFeather), Transparent(c)};
        return s;
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (!v.InRange(pts[i].screen.z) || !v.InRange(pts[i + 1].screen.z)) continue;
        Section s0 = section(i), s1 = section(i + 1);
        Quad(cmd.triangles, s0.left, s1.left, s1.right, s0.right);
        Quad(cmd.triangles, s0.leftRim, s1.leftRim, s1.left, s0.left);
        Quad(cmd.triangles, s0.right, s1.right, s1.rightRim, s0.rightRim);
    }
    if (cmd.triangles.empty()) return;
    ++stats.trails;
    // Just behind its object: a ball draws over its own trail.
    out.push_back({head.z + 1e-3f, r.sortingOrder, out.size(), std::move(cmd)});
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
    const ParticleLook* look = ps.gameObject().GetComponent<ParticleLook>();
    const bool confetti = look && look->style == ParticleLook::Style::Confetti;
    for (const Particle& p : ps.particles()) {
        Vector3 s = v.Project(ps.WorldPosition(p));
        if (!v.InRange(s.z)) continue;
        float radius = std::max(0.75f, 0.5f * p.size * v.PixelsPerUnit(s.z));
        if (confetti) {
            // A particle's sideways speed never changes (gravity pulls straight down): it names
            // the particle, so each keeps its own turn from frame to frame.
            const float seed = std::fabs(std::sin(p.velocity.x * 12.9898f + p.velocity.z * 78.233f +
                                                  p.lifetime * 37.719f)) * 43758.5453f;
            const float turn = (seed - std::floor(seed)) * 2 * kPi;
            const float angle = turn + p.age * look->tumble * 1.3f;
            const float flip = std::cos(turn * 3 + p.age * look->tumble * 2 * kPi);
            const Vector2 along{std::cos(angle) * radius, std::sin(angle) * radius};
            const Vector2 across = Vector2{-along.y, along.x} * (0.55f * std::max(0.15f, std::fabs(flip)));
            // The back of the paper is a little darker.
            const Color c = flip >= 0 ? p.color : Darken(p.color, 0.25f);
            const Vector2 o{s.x, s.y};
            const DrawVertex q[4] = {{o - along - across, c},
                                     {o + along - across, c},
                                     {o + along + across, c},
                                     {o - along + across, c}};
            FeatheredPolygon(cmd.triangles, q, 4);
            ++drawn;
            continue;
        }
        // A round, soft dot: solid in the middle, fading out towards its edge.
        const Ring rings[] = {{0, p.color},
                              {0.55f, p.color},
                              {1 + kFeather / radius, Transparent(p.color)}};
        const int segments = std::clamp(static_cast<int>(radius * 1.5f), 8, 24);
        ShadedDisc(cmd.triangles, {s.x, s.y}, radius, {0, 0}, rings, 3, segments);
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

// A full-target quad from top to bottom colour.
void Backdrop(DrawList& list, const std::string& name, float x0, float y0, float x1, float y1,
              Color top, Color bottom) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Clear;
    cmd.objectName = name;
    Quad(cmd.triangles, {{x0, y0}, top}, {{x1, y0}, top}, {{x1, y1}, bottom},
         {{x0, y1}, bottom});
    list.commands.push_back(std::move(cmd));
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
                // The backdrop darkens downwards: depth below the ball.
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
