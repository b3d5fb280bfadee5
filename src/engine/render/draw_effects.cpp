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

// Confetti smaller than this (half its length, in pixels) is drawn without a feathered edge.
constexpr float kPlainConfettiBelow = 12;

void DrawTrail(const View& v, const TrailRenderer& r, double now, DrawList& list,
               DrawStats& stats) {
    // Head first, then the recorded points from the newest.
    struct P {
        Vector3 screen;
        float t;
    };
    thread_local std::vector<P> pts;  // kept between frames
    pts.clear();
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
    DrawCommand cmd = list.TakeCommand();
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
    if (cmd.triangles.empty()) {
        list.GiveBack(std::move(cmd));
        return;
    }
    ++stats.trails;
    // Just behind its object: an object draws over its own trail.
    list.pending.push_back({head.z + 1e-3f, r.sortingOrder, list.pending.size(), std::move(cmd)});
}

void DrawParticles(const View& v, const ParticleSystem& ps, DrawList& list, DrawStats& stats) {
    if (ps.particles().empty()) return;
    DrawCommand cmd = list.TakeCommand();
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
                                                  p.lifetime * 37.719f)) *
                               43758.5453f;
            const float turn = (seed - std::floor(seed)) * 2 * kPi;
            const float angle = turn + p.age * look->tumble * 1.3f;
            const float flip = std::cos(turn * 3 + p.age * look->tumble * 2 * kPi);
            const Vector2 along{std::cos(angle) * radius, std::sin(angle) * radius};
            const Vector2 across =
                Vector2{-along.y, along.x} * (0.55f * std::max(0.15f, std::fabs(flip)));
            // The back of the paper is a little darker.
            const Color c = flip >= 0 ? p.color : Darken(p.color, 0.25f);
            const Vector2 o{s.x, s.y};
            const DrawVertex q[4] = {{o - along - across, c},
                                     {o + along - across, c},
                                     {o + along + across, c},
                                     {o - along + across, c}};
            // A scrap a few pixels long needs no feathered edge: two triangles, not ten.
            if (radius < kPlainConfettiBelow)
                Quad(cmd.triangles, q[0], q[1], q[2], q[3]);
            else
                FeatheredPolygon(cmd.triangles, q, 4);
            ++drawn;
            continue;
        }
        // A round, soft dot: solid in the middle, fading out towards its edge.
        const Ring rings[] = {
            {0, p.color}, {0.55f, p.color}, {1 + kFeather / radius, Transparent(p.color)}};
        const int segments = std::clamp(static_cast<int>(radius * 1.5f), 8, 24);
        ShadedDisc(cmd.triangles, {s.x, s.y}, radius, {0, 0}, rings, 3, segments);
        ++drawn;
    }
    if (!drawn) {
        list.GiveBack(std::move(cmd));
        return;
    }
    ++stats.particleSystems;
    stats.particles += drawn;
    Vector3 centre = v.Project(ps.transform().position());
    list.pending.push_back({centre.z, 0, list.pending.size(), std::move(cmd)});
}

}  // namespace engine::draw_detail
