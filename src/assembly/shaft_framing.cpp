#include "assembly/shaft_framing.h"

#include <algorithm>
#include <cmath>

#include "gameplay/gameplay_helper.h"

namespace assembly {

float ShaftFraming::TanHalf(float fov) const {
    // The same field of view every frame: its tangent once.
    if (!(fov == tanFov_)) {
        tanFov_ = fov;
        tanHalf_ = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    }
    return tanHalf_;
}

float ShaftFraming::DistanceFor(float aspect) const {
    const engine::Camera* cam = camera.Get();
    return DistanceFor(aspect, TanHalf(cam ? cam->fieldOfView : 60.0f));
}

float ShaftFraming::DistanceFor(float aspect, float tanHalf) const {
    const float a = std::max(0.05f, aspect);
    const float forWidth = ringWidth * 0.5f / (a * tanHalf);
    const float forHeight = minHalfHeight / tanHalf;
    return std::max(forWidth, forHeight);
}

void ShaftFraming::Frame() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    engine::Vector3 p = t.position();
    const float tanHalf = TanHalf(cam->fieldOfView);
    const float aspect = cam->aspect();
    const float z = rowDepth - DistanceFor(aspect, tanHalf);
    if (std::fabs(p.z - z) > 1e-4f) t.SetPosition({p.x, p.y, z});
    const Player* ball = player.Get();
    const engine::Color level =
        ball ? GameplayHelper::GetColor(ball->Color()) : engine::Color::Black();
    PlaceWalls(*cam, rowDepth - z, tanHalf, aspect, ball ? &level : nullptr);
    if (ball) {
        engine::Color bg = backdrop + (level - backdrop) * backdropTint;
        bg.a = 1;
        cam->backgroundColor = bg;
    }
}

void ShaftFraming::PlaceWalls(const engine::Camera& cam, float distance, float tanHalf,
                              float aspect, const engine::Color* level) {
    engine::MeshRenderer* walls[2] = {leftWall.Get(), rightWall.Get()};
    if (!walls[0] && !walls[1]) return;
    const float a = std::max(0.05f, aspect);
    // At the walls' depth: the view's half width, and the x that shows where the ring's edge
    // shows at the rows' depth.
    const float near = distance - (rowDepth - wallDepth);
    const float halfView = near * tanHalf * a;
    const float edge = ringWidth * 0.5f * near / distance;
    // A sliver past the ring (a phone held upright shows a hair more than it) needs no walls.
    const bool wide = halfView > edge + 0.05f;
    if (!wide) {
        for (engine::MeshRenderer* wall : walls) {
            if (wall && wall->enabled()) wall->SetEnabled(false);
        }
        return;
    }
    const engine::Vector3 camPos = cam.transform().position();
    const float width = halfView - edge + 2;
    const float height = 4 * near * tanHalf + 20;
    for (int k = 0; k < 2; ++k) {
        engine::MeshRenderer* wall = walls[k];
        if (!wall) continue;
        if (!wall->enabled()) wall->SetEnabled(true);
        const float side = k == 0 ? -1.0f : 1.0f;
        engine::Transform& t = wall->transform();
        t.SetPosition({camPos.x + side * (edge + width * 0.5f), camPos.y, wallDepth});
        const engine::Vector3 size = wall->mesh.size;
        t.SetLocalScale({width / size.x, height / size.y, 1});
        if (level) {
            engine::Color tone = wallColor + (*level - wallColor) * 0.12f;
            tone.a = 1;
            if (wall->sharedMaterial() && wall->sharedMaterial()->color() != tone)
                wall->material().SetColor("_Color", tone);
        }
    }
}

}  // namespace assembly
