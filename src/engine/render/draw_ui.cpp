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

}  // namespace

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
    cmd.text = {text.text,
                text.font,
                fontSize * scale,
                text.fontStyle,
                text.alignment,
                text.lineSpacing,
                Rect(x0, height - y1, x1 - x0, y1 - y0),
                c};
    ++list.stats.texts;
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine::draw_detail
