#pragma once
// Frames the shaft on any window: the camera stands back far enough that the whole ring of a row
// (ten slots, 30 units) spans the view's width at the rows' depth, so a block leaving one edge
// enters at the other, and at least `minHalfHeight` units are seen above and below the view's
// centre, so the first row is in view when a level starts. On a wide window the shaft stays one
// ring wide in the middle, with walls beside it that hide whatever lies past the ring's edges
// (a block is never seen twice). It also tints the backdrop with the level's colour.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "gameplay/player.h"

namespace assembly {

class ShaftFraming : public engine::ComponentOf<ShaftFraming> {
  public:
    // Settings.
    engine::Handle<engine::Camera> camera;
    engine::Handle<Player> player;
    float ringWidth = 30;  // world units across the view at depth rowDepth
    float rowDepth = 0;    // world z of the rows' centre plane
    // World units from the view's centre to its top or bottom edge, at least: a 9:16 window's
    // (the ring's width sets it there), so that a wide window sees as many rows.
    float minHalfHeight = 26.7f;
    // The backdrop: this colour, mixed with the level's colour by backdropTint.
    engine::Color backdrop{0.93f, 0.94f, 0.97f, 1};
    float backdropTint = 0.22f;
    // The walls beside the shaft (boxes), shown only where the view is wider than the ring.
    engine::Handle<engine::MeshRenderer> leftWall, rightWall;
    float wallDepth = -2;  // world z of the walls' middle: in front of the rows' nearest faces
    engine::Color wallColor{0.36f, 0.37f, 0.46f, 1};  // tinted a little with the level's colour

    // The camera's distance from the rows for a view of that aspect (width / height).
    float DistanceFor(float aspect) const;

    void Start() override { Frame(); }
    void Update() override { Frame(); }
    // The window may change size under an ad too.
    bool RunsWhileSuspended() const override { return true; }

  private:
    void Frame();
    float TanHalf(float fov) const;
    float DistanceFor(float aspect, float tanHalf) const;
    // level: the level's colour the walls take a little of (none without a ball).
    void PlaceWalls(const engine::Camera& cam, float distance, float tanHalf, float aspect,
                    const engine::Color* level);

    mutable float tanFov_ = 0, tanHalf_ = 0;  // the last field of view and its half tangent
};

}  // namespace assembly
