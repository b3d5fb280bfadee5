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

// Faces narrower than this many pixels on the screen are drawn flat.
constexpr float kFlatFaceBelow = 7;

// One face of a box: a lit inner panel in the surface colour inside a bevel, a band whose four
// sides catch the light by the way they face (lighter towards the light, darker away from it).
// The box's outline is feathered once, round its silhouette (BoxOutline), not per face.
bool BoxFace(const View& v, const LocalToWorld& toWorld, const Quaternion& rotation, Vector3 n,
             Vector3 u, Vector3 w, Vector3 e, Color face, Color rim, std::vector<DrawVertex>& out) {
    const float eu = std::fabs(Vector3::Dot(u, e)), ew = std::fabs(Vector3::Dot(w, e));
    const float en = std::fabs(Vector3::Dot(n, e));
    // The bevel: a fixed share of the face's smaller side, so long faces keep even edges.
    const float band = 0.22f * std::min(eu, ew);
    const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
    DrawVertex outer[4], inner[4];
    for (int k = 0; k < 4; ++k) {
        Vector3 o = n * en + u * (su[k] * eu) + w * (sw[k] * ew);
        Vector3 i = n * en + u * (su[k] * (eu - band)) + w * (sw[k] * (ew - band));
        Vector3 po = v.Project(toWorld.Point(o)), pi = v.Project(toWorld.Point(i));
        if (!v.InRange(po.z)) return false;
        outer[k] = {{po.x, po.y}, rim};
        inner[k] = {{pi.x, pi.y}, face};
    }
    // A face seen nearly edge-on (a row's top, a block's side) is a few pixels across: its bevel
    // would not show, so it is one flat quad between its face and rim tones.
    const Vector2 du = outer[1].position - outer[0].position;
    const Vector2 dw = outer[3].position - outer[0].position;
    const float across = std::fabs(du.x * dw.y - du.y * dw.x) /
                         std::max(1e-6f, std::max(du.Magnitude(), dw.Magnitude()));
    if (across < kFlatFaceBelow) {
        const Color flat = Opaque(face * 0.6f + rim * 0.4f);
        Quad(out, DrawVertex{outer[0].position, flat}, DrawVertex{outer[1].position, flat},
             DrawVertex{outer[2].position, flat}, DrawVertex{outer[3].position, flat});
        return true;
    }
    Quad(out, inner[0], inner[1], inner[2], inner[3]);
    // The bevel's sides point along -w, +u, +w, -u (from the edge k -> k + 1).
    const Vector3 side[4] = {w * -1.0f, u, w, u * -1.0f};
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        const float lit = Vector3::Dot(rotation * side[k], kToLight);
        Color tone = lit > 0 ? Lighten(rim, 0.5f * lit) : Darken(rim, 0.55f * -lit);
        tone.a = 1;
        const Color toward = Opaque(tone * 0.7f + face * 0.3f);
        Quad(out, DrawVertex{outer[k].position, tone}, DrawVertex{outer[j].position, tone},
             DrawVertex{inner[j].position, toward}, DrawVertex{inner[k].position, toward});
    }
    return true;
}

// Dark slanted stripes across a dangerous box's front (local -z) or top (+y) face, inside its
// bevel: a pattern that tells it from a safe block without relying on its colour.
void HazardStripes(const View& v, const LocalToWorld& toWorld, Vector3 e, bool top, Color face,
                   std::vector<DrawVertex>& out) {
    const float depth = top ? e.z : e.y;  // the face's half extent across the stripes' run
    const float band = 0.22f * std::min(e.x, depth);
    const float x0 = -e.x + band, x1 = e.x - band, t0 = -depth + band, t1 = depth - band;
    const float slant = std::min((t1 - t0) * 0.9f, (x1 - x0) * 0.3f);
    const float pitch = (x1 - x0 - slant) / 3.0f, width = pitch * 0.38f;
    auto at = [&](float x, float t) {
        Vector3 p = v.Project(toWorld.Point(top ? Vector3{x, e.y, t} : Vector3{x, t, -e.z}));
        return Vector2{p.x, p.y};
    };
    const Color dark = Opaque(Darken(face, 0.6f));
    for (int k = 0; k < 3; ++k) {
        const float a = x0 + pitch * (float(k) + 0.5f) - width * 0.5f;
        Quad(out, {at(a, t0), dark}, {at(a + width, t0), dark}, {at(a + width + slant, t1), dark},
             {at(a + slant, t1), dark});
    }
}

// A box's front face (local -z) laid as a wall of stone blocks in world space, `tile` world
// units high and 1.6 times as wide, every other course shifted by half a block, so that the
// wall scrolls with the world as the camera follows the ball: dark joints behind, each block
// lit along its top and dimmed away from the face's inner side (the one nearer the camera's
// axis), where the light from the shaft falls. Only the blocks in view are drawn.
void TiledFace(const View& v, const LocalToWorld& toWorld, Vector3 e, float tile, Color face,
               Color rim, std::vector<DrawVertex>& out) {
    const float sx = toWorld.x.x, sy = toWorld.y.y;  // walls stand axis-aligned
    if (std::fabs(sx) < 1e-6f || std::fabs(sy) < 1e-6f) return;
    auto at = [&](float wx, float wy) {
        const Vector3 p =
            v.Project(toWorld.Point({(wx - toWorld.o.x) / sx, (wy - toWorld.o.y) / sy, -e.z}));
        return Vector2{p.x, p.y};
    };
    const float left = toWorld.o.x - std::fabs(sx) * e.x, right = toWorld.o.x + std::fabs(sx) * e.x;
    const float bottom = toWorld.o.y - std::fabs(sy) * e.y, top = toWorld.o.y + std::fabs(sy) * e.y;
    // The view's vertical reach at the face's depth, from the screen's edges.
    const Vector3 mid = v.Project(toWorld.Point({0, 0, -e.z}));
    if (!v.InRange(mid.z)) return;
    const float ppu = v.PixelsPerUnit(mid.z);
    const float camY = v.camPos.y, reach = v.height / ppu;
    const float y0 = std::max(bottom, camY - reach), y1 = std::min(top, camY + reach);
    const Color joint = Opaque(Darken(face, 0.45f));
    Quad(out, {at(left, y0), joint}, {at(right, y0), joint}, {at(right, y1), joint},
         {at(left, y1), joint});
    const bool innerIsLeft = std::fabs(left - v.camPos.x) < std::fabs(right - v.camPos.x);
    const float inner = innerIsLeft ? left : right, width = right - left;
    const float w = tile * 1.6f, gap = tile * 0.06f;
    const Color edgeLit = Opaque(rim);
    auto tone = [&](Color c, float x) {
        const float t = std::clamp(std::fabs(x - inner) / std::max(1e-3f, width), 0.0f, 1.0f);
        return Opaque(Darken(c, 0.55f * t));
    };
    for (float row = std::floor(y0 / tile); row * tile < y1; row += 1) {
        const float b = std::max(y0, row * tile + gap), t = std::min(y1, (row + 1) * tile - gap);
        if (t <= b) continue;
        const long course = static_cast<long>(row);
        const float shift = (course % 2 == 0) ? 0.0f : w * 0.5f;
        // Columns counted from the inner side outwards.
        for (float k = 0; k * w - shift < width; k += 1) {
            float a0 = k * w - shift + gap, a1 = (k + 1) * w - shift - gap;
            a0 = std::max(a0, 0.0f);
            a1 = std::min(a1, width);
            if (a1 <= a0) continue;
            const float xa = innerIsLeft ? inner + a0 : inner - a1;
            const float xb = innerIsLeft ? inner + a1 : inner - a0;
            // Each stone a shade of its own, the same every frame.
            const auto hash = static_cast<unsigned>(course * 7919 + static_cast<long>(k) * 104729);
            const float vary = static_cast<float>((hash * 2654435761u) >> 28) / 15.0f - 0.5f;
            const Color stone = vary > 0 ? Lighten(face, 0.14f * vary) : Darken(face, -0.2f * vary);
            const Color ca = tone(stone, xa), cb = tone(stone, xb);
            const Color la = tone(Lighten(stone, 0.12f), xa), lb = tone(Lighten(stone, 0.12f), xb);
            const float lip = std::min(t - b, tile * 0.12f);
            Quad(out, {at(xa, b), ca}, {at(xb, b), cb}, {at(xb, t - lip), lb},
                 {at(xa, t - lip), la});
            if (t - lip < t)
                Quad(out, {at(xa, t - lip), tone(edgeLit, xa)},
                     {at(xb, t - lip), tone(edgeLit, xb)}, {at(xb, t), tone(edgeLit, xb)},
                     {at(xa, t), tone(edgeLit, xa)});
        }
    }
    // The wall's shadow falls a little way into the shaft along its inner side.
    Color shade = joint;
    shade.a = 0.4f;
    const float into = innerIsLeft ? -tile * 0.4f : tile * 0.4f;
    Quad(out, {at(inner, y0), shade}, {at(inner, y1), shade},
         {at(inner + into, y1), Transparent(shade)}, {at(inner + into, y0), Transparent(shade)});
}

// The box's silhouette (the hull of its eight corners on screen), feathered; a dangerous box
// also glows in its rim colour round it.
void BoxOutline(const View& v, const LocalToWorld& toWorld, Vector3 e, Color rim, float glow,
                std::vector<DrawVertex>& out) {
    Vector2 corners[8];
    for (int k = 0; k < 8; ++k) {
        Vector3 p = v.Project(
            toWorld.Point({(k & 1) ? e.x : -e.x, (k & 2) ? e.y : -e.y, (k & 4) ? e.z : -e.z}));
        corners[k] = {p.x, p.y};
    }
    Vector2 hull[16];
    const int n = ConvexHull(corners, 8, hull);
    if (n < 3) return;
    DrawVertex edge[16];
    for (int k = 0; k < n; ++k) edge[k] = {hull[k], rim};
    if (glow > 0) {
        Color halo = rim;
        halo.a = 0.6f;
        DrawVertex lit[16];
        for (int k = 0; k < n; ++k) lit[k] = {hull[k], halo};
        Fringe(out, lit, n, glow, Transparent(halo));
    } else {
        FeatheredPolygon(out, edge, n, false);
    }
}

// A soft shadow lying flat (in the world's horizontal plane) under the object's origin: an
// ellipse of the quad's size, darkest in the middle. Seen nearly edge-on it keeps a third of its
// width in height, so it still reads as a shadow on a thin top face.
void FlatShadow(const View& v, Vector3 centre, Vector3 e, Color tone,
                std::vector<DrawVertex>& out) {
    constexpr int kPoints = 16;
    Vector3 mid = v.Project(centre);
    Vector2 c{mid.x, mid.y};
    const Vector3 side = v.Project(centre + Vector3{e.x, 0, 0});
    const Vector3 back = v.Project(centre + Vector3{0, 0, e.y});
    if (!v.InRange(mid.z) || !v.InRange(side.z) || !v.InRange(back.z)) return;
    const float rx = std::hypot(side.x - c.x, side.y - c.y);
    float ry = std::fabs(back.y - c.y);
    Vector2 ring[kPoints];
    // Kept as an ellipse on the screen: the plane's own width, and at least a third of it in
    // height.
    ry = std::max(ry, 0.34f * rx);
    for (int k = 0; k < kPoints; ++k) {
        const float a = 2 * kPi * float(k) / float(kPoints);
        ring[k] = {std::cos(a) * rx, std::sin(a) * ry};
    }
    const Color mid2{tone.r, tone.g, tone.b, tone.a * 0.55f};
    const Color none = Transparent(tone);
    for (int k = 0; k < kPoints; ++k) {
        const int j = (k + 1) % kPoints;
        const Vector2 a = ring[k], b = ring[j];
        const DrawVertex centreV{c, tone}, a1{c + a * 0.55f, mid2}, b1{c + b * 0.55f, mid2};
        Tri(out, centreV, a1, b1);
        Quad(out, a1, b1, DrawVertex{c + b, none}, DrawVertex{c + a, none});
    }
}

void DrawMesh(const View& v, const MeshRenderer& r, Vector3 shift, DrawList& list,
              DrawStats& stats) {
    const Transform& t = r.transform();
    Vector3 centre = v.Project(t.position() + shift);
    if (!v.InRange(centre.z)) return;
    Color base = SurfaceColor(r);
    DrawCommand cmd = list.TakeCommand();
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
            // bevels of every face.
            const Color surface = Opaque(base);
            const Color rimBase = Opaque(RimColor(r).value_or(Lighten(surface, 0.3f)));
            const auto& material = r.sharedMaterial();
            const bool hazard = material && material->GetFloat("_Hazard") > 0;
            const float tile = material ? material->GetFloat("_Tile") : 0.0f;
            bool drawn = true;
            for (int axis = 0; axis < 3 && drawn; ++axis) {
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
                    if (tile > 0 && axis == 2 && sign < 0) {
                        TiledFace(v, toWorld, e, tile, face, rim, cmd.triangles);
                        continue;
                    }
                    if (!BoxFace(v, toWorld, rotation, n, u, w, e, face, rim, cmd.triangles)) {
                        drawn = false;
                        break;
                    }
                    if (hazard && ((axis == 2 && sign < 0) || (axis == 1 && sign > 0)))
                        HazardStripes(v, toWorld, e, axis == 1, face, cmd.triangles);
                }
            }
            if (!drawn) {
                cmd.triangles.clear();
                break;
            }
            const float glow = hazard ? 0.4f * v.PixelsPerUnit(centre.z) : 0.0f;
            BoxOutline(v, toWorld, e, rimBase, glow, cmd.triangles);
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
            ShadedDisc(cmd.triangles, {centre.x - 0.38f * px, centre.y - 0.42f * px}, 0.22f * px,
                       {0, 0}, shine, 2, std::max(8, segments / 2));
            break;
        }
        case MeshKind::Quad: {
            if (const auto& m = r.sharedMaterial(); m && m->GetFloat("_Shadow") > 0) {
                Vector3 s = t.lossyScale();
                FlatShadow(v, t.position() + shift, {e.x * std::fabs(s.x), 0, e.y * std::fabs(s.y)},
                           base, cmd.triangles);
                break;
            }
            Vector3 n = rotation * Vector3{0, 0, -1};
            DrawVertex q[4];
            const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vector3 p = v.Project(toWorld.Point({sx[k] * e.x, sy[k] * e.y, 0}));
                if (!v.InRange(p.z)) {
                    list.GiveBack(std::move(cmd));
                    return;
                }
                q[k] = {{p.x, p.y}, Shade(base, Vector3::Dot(n, camFwd) < 0 ? n : -n)};
            }
            FeatheredPolygon(cmd.triangles, q, 4);
            break;
        }
    }
    if (cmd.triangles.empty()) {
        list.GiveBack(std::move(cmd));
        return;
    }
    ++stats.meshRenderers;
    list.pending.push_back({centre.z, r.sortingOrder, list.pending.size(), std::move(cmd)});
}

// A mesh, and its copy one period to either side when the renderer wraps and the copy reaches
// into the ring (centred on world x = 0) and into view: the part of an object past one edge of
// the ring is seen entering at the other, and nothing is seen twice.
void DrawMeshWrapped(const View& v, const MeshRenderer& r, DrawList& list, DrawStats& stats) {
    DrawMesh(v, r, {}, list, stats);
    if (!(r.wrapWidth > 0)) return;
    const Vector3 pos = r.transform().position();
    const Vector3 here = v.Project(pos);
    if (!v.InRange(here.z)) return;
    const float ppu = v.PixelsPerUnit(here.z);
    Vector3 s = r.transform().lossyScale();
    const Vector3 e = Vector3::Scale(r.mesh.extents(), s);
    const float size = std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z)});
    const float reach = size * 1.8f * ppu;
    for (int sign = -1; sign <= 1; sign += 2) {
        Vector3 shift{float(sign) * r.wrapWidth, 0, 0};
        if (std::fabs(pos.x + shift.x) - size >= r.wrapWidth * 0.5f) continue;
        Vector3 p = v.Project(pos + shift);
        if (p.x + reach < 0 || p.x - reach > v.width) continue;
        DrawStats copies;  // a copy is the same renderer: counted once
        DrawMesh(v, r, shift, list, copies);
    }
}

}  // namespace engine::draw_detail
