#pragma once
// What the draw list's files share: colours and light, triangle helpers with anti-aliased edges,
// a camera's view of its target, and the pending commands sorted by depth. Internal to the
// render folder.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Image;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SpriteRenderer;
class Text;
class TrailRenderer;
struct UIGraphicView;

namespace draw_detail {

inline constexpr float kPi = 3.14159265358979f;
// Light from above, a little to the left and in front, for a readable flat shading.
const Vector3 kToLight = Vector3{-0.3f, 0.8f, -0.5f}.Normalized();
// Anti-aliasing: the outlines of solids, discs and ribbons fade out over this many pixels, so
// edges are smooth in the software rasteriser and on renderers without multisampling alike.
inline constexpr float kFeather = 1.1f;

Color Opaque(Color c);

Color Transparent(Color c);

// Ambient and diffuse light on the surface colour; on solids also a sheen towards the light that
// keeps the faces of even a black solid apart (its top face reads lighter than its front).
Color Shade(Color c, Vector3 normal, bool withSheen = false);

Color Lighten(Color c, float f);

Color Darken(Color c, float f);

void Tri(std::vector<DrawVertex>& out, DrawVertex a, DrawVertex b, DrawVertex c);

void Quad(std::vector<DrawVertex>& out, DrawVertex a, DrawVertex b, DrawVertex c, DrawVertex d);

// A convex polygon (either winding) as a fan, with an outer fringe that fades to transparent over
// kFeather pixels: the polygon's anti-aliased edge.
// With fan false only the fringe is added (the inside is drawn otherwise).
void FeatheredPolygon(std::vector<DrawVertex>& out, const DrawVertex* p, int n, bool fan = true);

// A band round a convex polygon (either winding, at most 16 points), `width` pixels wide, from
// each point's colour to `outer` (a glow or a shadow's edge).
void Fringe(std::vector<DrawVertex>& out, const DrawVertex* p, int n, float width, Color outer);

// The convex hull of points (counter-clockwise on screen); at most 16 points are read. Returns
// the number written to hull.
int ConvexHull(const Vector2* points, int n, Vector2* hull);

// A disc shaded from a bright spot towards a darker limb: rings run from the spot (offset from
// the centre) out to the circle, each with its colour; the last ring fades out for a soft edge.
struct Ring {
    float radius;  // 0 at the spot, 1 on the circle; above 1 beyond it (the feather)
    Color color;
};

void ShadedDisc(std::vector<DrawVertex>& out, Vector2 centre, float radius, Vector2 spot,
                const Ring* rings, int ringCount, int segments);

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

using Pending = DrawPending;

// A renderer's material colours ("_Color", and "_RimColor" when it has one).
Color SurfaceColor(const Renderer& r);
std::optional<Color> RimColor(const Renderer& r);

// One kind of drawable each (draw_meshes.cpp, draw_effects.cpp, draw_sprites.cpp, draw_ui.cpp).
void DrawMesh(const View& v, const MeshRenderer& r, Vector3 shift, DrawList& list,
              DrawStats& stats);

// A mesh, and its copy one period to either side when the renderer wraps and the copy reaches
// into the ring and into view.
void DrawMeshWrapped(const View& v, const MeshRenderer& r, DrawList& list, DrawStats& stats);

void DrawTrail(const View& v, const TrailRenderer& r, double now, DrawList& list, DrawStats& stats);

void DrawSprite(const View& v, const SpriteRenderer& r, DrawList& list);

void DrawParticles(const View& v, const ParticleSystem& ps, DrawList& list, DrawStats& stats);

void DrawImage(const UIGraphicView& view, const Image& image, float height, DrawList& list);

void DrawTextLabel(const UIGraphicView& view, const Text& text, float height, DrawList& list);

}  // namespace draw_detail
}  // namespace engine
