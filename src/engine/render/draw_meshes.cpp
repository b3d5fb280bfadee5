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

// One face of a box: a lit inner panel in the surface colour with a rim band that blends into
// the rim colour at the face's edges, and an anti-aliased outline.
void BoxFace(const View& v, const LocalToWorld& toWorld, Vector3 n, Vector3 u, Vector3 w, Vector3 e,
             Color face, Color rim, std::vector<DrawVertex>& out) {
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
            ShadedDisc(cmd.triangles, {centre.x - 0.38f * px, centre.y - 0.42f * px}, 0.22f * px,
                       {0, 0}, shine, 2, std::max(8, segments / 2));
            break;
        }
        case MeshKind::Quad: {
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

// A mesh, and its copies one or two periods to either side when the renderer wraps and a copy
// is in view.
void DrawMeshWrapped(const View& v, const MeshRenderer& r, DrawList& list, DrawStats& stats) {
    DrawMesh(v, r, {}, list, stats);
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
            DrawMesh(v, r, shift, list, copies);
        }
    }
}

}  // namespace engine::draw_detail
