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
namespace {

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
    // Kept between calls: a filled image drawn each frame allocates nothing.
    thread_local std::vector<float> angles;
    angles.clear();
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

// Whether the graphic's box lies wholly outside the target.
bool OffScreen(const UIGraphicView& view, const DrawList& list) {
    const Affine2& m = view.layout.toScreen;
    const Rect& r = view.layout.rect;
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (Vector2 p : {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}),
                      m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMin(), r.yMax()})}) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 < 0 || y1 < 0 || x0 > static_cast<float>(list.width) ||
           y0 > static_cast<float>(list.height);
}

bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

// A rounded rectangle (local units, radius clamped to fit) as a fan in one colour with a ring
// around it that fades to `rim` over `soft` screen pixels: a card's face with its anti-aliased
// edge, or with a wide ring, its soft shadow.
void RoundedRect(std::vector<DrawVertex>& out, const UIGraphicView& view, Rect r, float radius,
                 Color inside, Color rim, float soft, float height) {
    constexpr int kMaxArc = 5;  // segments a corner, at most
    const Affine2& m = view.layout.toScreen;
    const float scale = std::max(1e-4f, std::sqrt(m.a * m.a + m.b * m.b));
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(r.width, r.height));
    // As few segments as keep each within 0.3 pixels of the true arc: a small corner (an icon's
    // bar) is round with two or three, and costs a renderer a few triangles instead of dozens.
    const float px = std::max(0.3f, radius * scale);
    const float step = 2 * std::acos(std::max(0.0f, 1 - 0.3f / px));
    const int arc =
        std::clamp(static_cast<int>(std::ceil(0.5f * kPi / std::max(step, 1e-3f))), 1, kMaxArc);
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMin() + radius}};
    DrawVertex edge[4 * (kMaxArc + 1)], ring[4 * (kMaxArc + 1)];
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= arc; ++i) {
            const float a =
                kPi * 0.5f *
                (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(arc));
            const Vector2 dir{std::cos(a), std::sin(a)};
            const Vector2 p = m.Apply(centres[k] + dir * radius);
            const Vector2 q = m.Apply(centres[k] + dir * (radius + soft / scale));
            // Where a side has no straight part (a disc, a pill's ends) two corners meet in one
            // point: it is kept once, so that no sliver between two near-equal points leaves a
            // seam through the fan.
            if (n > 0 && Near(edge[n - 1].position, {p.x, height - p.y})) continue;
            edge[n] = {{p.x, height - p.y}, inside};
            ring[n] = {{q.x, height - q.y}, rim};
            ++n;
        }
    }
    if (n > 1 && Near(edge[n - 1].position, edge[0].position)) --n;
    const Vector2 c = m.Apply(r.center());
    const DrawVertex hub{{c.x, height - c.y}, inside};
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        Tri(out, hub, edge[i], edge[j]);
        Quad(out, edge[i], ring[i], ring[j], edge[j]);
    }
}

// A command for the image's triangles, named by it (in the list's reused storage).
DrawCommand ImageCommand(const Image& image, DrawList& list) {
    DrawCommand cmd = list.TakeCommand();
    cmd.kind = DrawKind::Image;
    cmd.objectName = image.gameObject().Name();
    cmd.instanceId = image.gameObject().InstanceId();
    cmd.sprite = image.spriteName();
    return cmd;
}

}  // namespace

void DrawImage(const UIGraphicView& view, const Image& image, float height, DrawList& list) {
    const Rect full = view.layout.rect;
    Rect r = full;
    Color c = image.color * view.tint;
    if (image.sprite) c = c * image.sprite->color;
    c.a *= view.groupAlpha;
    // What cannot be seen is not drawn: a fully transparent image costs the renderer its whole
    // area all the same.
    if (c.a < 0.5f / 255.0f || OffScreen(view, list)) return;
    thread_local std::vector<Vector2> fan;  // local points; fan[0] is the hub
    float f = image.fillAmount();
    if (image.type == ImageType::Filled && f <= 0) return;
    bool cw = image.fillClockwise;
    const bool whole = image.type != ImageType::Filled || f >= 1;
    if (whole && (image.cornerRadius > 0 || image.shadowColor.a > 0)) {
        DrawCommand cmd = ImageCommand(image, list);
        const Affine2& m = view.layout.toScreen;
        const float scale = std::sqrt(m.a * m.a + m.b * m.b);
        if (image.shadowColor.a > 0 && image.shadowDistance > 0) {
            Color shadow = image.shadowColor;
            shadow.a *= view.groupAlpha;
            Rect below = full;
            below.y -= image.shadowDistance;
            RoundedRect(cmd.triangles, view, below, image.cornerRadius, shadow, Transparent(shadow),
                        image.shadowDistance * scale * 1.5f, height);
        }
        RoundedRect(cmd.triangles, view, full, image.cornerRadius, c, Transparent(c), kFeather,
                    height);
        ++list.stats.images;
        list.commands.push_back(std::move(cmd));
        return;
    }
    const bool disc = 2 * image.cornerRadius >= std::min(full.width, full.height);
    if (!whole && disc && image.fillMethod == FillMethod::Radial360) {
        // A round image runs down round: the sweep follows its circle, with a feathered rim, as
        // its whole form is drawn.
        DrawCommand cmd = ImageCommand(image, list);
        const Affine2& m = view.layout.toScreen;
        const float scale = std::sqrt(m.a * m.a + m.b * m.b);
        const float radius = std::min(full.width, full.height) / 2;
        const float rim = scale > 0 ? kFeather / scale : 0;  // the feather in local units
        const float starts[4] = {-90, 0, 90, 180};
        const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
        const float sweep = (cw ? -360.0f : 360.0f) * f;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5.0f)));
        const Vector2 centre = full.center();
        auto at = [&](float degrees, float distance, Color colour) {
            const float a = degrees * kPi / 180.0f;
            const Vector2 q = m.Apply(centre + Vector2{std::cos(a), std::sin(a)} * distance);
            return DrawVertex{{q.x, height - q.y}, colour};
        };
        const Vector2 hubAt = m.Apply(centre);
        const DrawVertex hub{{hubAt.x, height - hubAt.y}, c};
        const Color outside = Transparent(c);
        for (int i = 0; i < steps; ++i) {
            const float a0 = start + sweep * float(i) / float(steps);
            const float a1 = start + sweep * float(i + 1) / float(steps);
            const DrawVertex e0 = at(a0, radius - rim / 2, c), e1 = at(a1, radius - rim / 2, c);
            Tri(cmd.triangles, hub, e0, e1);
            Quad(cmd.triangles, e0, at(a0, radius + rim / 2, outside),
                 at(a1, radius + rim / 2, outside), e1);
        }
        ++list.stats.images;
        list.commands.push_back(std::move(cmd));
        return;
    }
    if (whole) {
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
    DrawCommand cmd = ImageCommand(image, list);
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
    if ((text.color * view.tint).a * view.groupAlpha < 0.5f / 255.0f || OffScreen(view, list))
        return;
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
    DrawCommand cmd = list.TakeCommand();
    cmd.kind = DrawKind::Text;
    cmd.objectName = text.gameObject().Name();
    cmd.instanceId = text.gameObject().InstanceId();
    Color c = text.color * view.tint;
    c.a *= view.groupAlpha;
    // Assigned member by member, so the strings keep the spare command's storage.
    cmd.text.text = text.text;
    cmd.text.font = text.font;
    cmd.text.fontSize = fontSize * scale;
    cmd.text.style = text.fontStyle;
    cmd.text.alignment = text.alignment;
    cmd.text.lineSpacing = text.lineSpacing;
    cmd.text.box = Rect(x0, height - y1, x1 - x0, y1 - y0);
    cmd.text.color = c;
    if (text.shadowColor.a > 0 && text.shadowDistance > 0) {
        DrawCommand shadow = list.TakeCommand();
        shadow.kind = DrawKind::Text;
        shadow.objectName = cmd.objectName;
        shadow.instanceId = cmd.instanceId;
        shadow.text = cmd.text;
        const float d = text.shadowDistance * scale;
        shadow.text.box = Rect(x0 + d, height - y1 + d, x1 - x0, y1 - y0);
        shadow.text.color = text.shadowColor;
        shadow.text.color.a *= c.a;
        ++list.stats.texts;
        list.commands.push_back(std::move(shadow));
    }
    ++list.stats.texts;
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine::draw_detail
