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
Color Shade(Color c, Vector3 normal, bool withSheen) {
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
void FeatheredPolygon(std::vector<DrawVertex>& out, const DrawVertex* p, int n, bool fan) {
    if (fan) {
        for (int i = 1; i + 1 < n; ++i) Tri(out, p[0], p[i], p[i + 1]);
    }
    if (n < 3) return;
    Fringe(out, p, n, kFeather, Color{0, 0, 0, 0});
}

void Fringe(std::vector<DrawVertex>& out, const DrawVertex* p, int n, float width, Color outer) {
    if (n < 3) return;
    n = std::min(n, 16);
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
    // A fully transparent outer colour means "this point's colour, faded out": the feather.
    const bool fade = outer.r == 0 && outer.g == 0 && outer.b == 0 && outer.a == 0;
    DrawVertex ring[16];
    for (int i = 0; i < n; ++i) {
        Vector2 na = normal((i + n - 1) % n), nb = normal(i);
        Vector2 m = na + nb;
        float len = m.Magnitude();
        m = len > 1e-5f ? m * (1 / len) : nb;
        float cosine = std::max(0.35f, (m.x * nb.x + m.y * nb.y));
        ring[i] = {p[i].position + m * (width / cosine), fade ? Transparent(p[i].color) : outer,
                   p[i].uv};
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        Quad(out, p[i], p[j], ring[j], ring[i]);
    }
}

int ConvexHull(const Vector2* points, int n, Vector2* hull) {
    n = std::min(n, 16);
    Vector2 s[16];
    std::copy(points, points + n, s);
    std::sort(s, s + n,
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Andrew's monotone chain: the lower chain, then the upper one.
    Vector2 h[32];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], s[i]) <= 0) --k;
        h[k++] = s[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(h[k - 2], h[k - 1], s[i]) <= 0) --k;
        h[k++] = s[i];
    }
    const int count = std::max(0, std::min(k - 1, 16));
    std::copy(h, h + count, hull);
    return count;
}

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

}  // namespace engine::draw_detail
