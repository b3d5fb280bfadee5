#pragma once
// A camera: where the scene is seen from and how it is projected onto the screen. It looks
// along its object's forward axis (+z), with its up axis up. Screen points are in pixels with
// the origin at the bottom-left corner, y up; their z is the distance in front of the camera.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/render/render_membership.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera final : public ComponentOf<Camera> {
  public:
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // How much darker the bottom edge of a solid-colour clear is than its top (0 flat, 1 black):
    // a backdrop with depth.
    float backgroundFalloff = 0;
    // Moves the picture across the view without turning the camera, as a fraction of the view's
    // width and height (0.25 in y puts the camera's own height a quarter above the centre): the
    // camera can look straight ahead at things above the view's centre.
    Vector2 lensShift{0, 0};
    // Cameras draw in increasing depth order.
    float depth = 0;
    // The part of the screen drawn into, normalised (0, 0, 1, 1 is the whole screen).
    Rect rect{0, 0, 1, 1};
    // Where the camera draws: none for the screen, else this target (render_texture.h).
    std::shared_ptr<RenderTexture> targetTexture;

    // Draws the camera's view into its target now (nothing without a target: the screen is
    // drawn at the end of each frame).
    void Render();

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(World& world);
    // The same into `out` (emptied first), reusing its storage.
    static void GetAllCameras(World& world, std::vector<Camera*>& out);
    // Enabled cameras on active objects, in depth order.
    static std::vector<Camera*> allCameras(World& world);

    // Size of the drawn area in pixels on the world's screen (at least 1 each).
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }

    // The same projections for a target of the given size instead of the screen.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world, float targetWidth, float targetHeight) const;
    // A screen point (z = distance in front of the camera) back into the world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run 0..1 over the camera's rectangle.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // World units per pixel at distance z in front of the camera (vertical).
    float UnitsPerPixel(float distance, float targetHeight) const;

    void OnEnable() override;
    void OnDisable() override;

    // Kept by the render system.
    RenderMembership rendering;

  private:
    Vector3 ToView(Vector3 world) const;
    Vector3 FromView(Vector3 view) const;
    // View point to viewport (0..1) with the distance as z.
    Vector3 ViewToViewport(Vector3 view, float aspectRatio) const;
};

}  // namespace engine
