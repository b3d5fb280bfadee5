#include "assembly/shaft_framing.h"

#include <algorithm>
#include <cmath>

#include "gameplay/gameplay_helper.h"

namespace assembly {

float ShaftFraming::DistanceFor(float aspect) const {
    const engine::Camera* cam = camera.Get();
    const float fov = cam ? cam->fieldOfView : 60.0f;
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180.0f);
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
    const float z = rowDepth - DistanceFor(cam->aspect());
    if (std::fabs(p.z - z) > 1e-4f) t.SetPosition({p.x, p.y, z});
    PlaceWalls(*cam, rowDepth - z);
    if (const Player* ball = player.Get()) {
        engine::Color level = GameplayHelper::GetColor(ball->Color());
        engine::Color bg = backdrop + (level - backdrop) * backdropTint;
        bg.a = 1;
        cam->backgroundColor = bg;
    }
}

void ShaftFraming::PlaceWalls(const engine::Camera& cam, float distance) {
    engine::MeshRenderer* walls[2] = {leftWall.Get(), rightWall.Get()};
    const float tanHalf = std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float a = std::max(0.05f, cam.aspect());
    const engine::Vector3 camPos = cam.transform().position();
    // At the walls' depth: the view's half width, and the x that shows where the ring's edge
    // shows at the rows' depth.
    const float near = distance - (rowDepth - wallDepth);
    const float halfView = near * tanHalf * a;
    const float edge = ringWidth * 0.5f * near / distance;
    // A sliver past the ring (a phone held upright shows a hair more than it) needs no walls.
    const bool wide = halfView > edge + 0.05f;
    const float width = halfView - edge + 2;
    const float height = 4 * near * tanHalf + 20;
    for (int k = 0; k < 2; ++k) {
        engine::MeshRenderer* wall = walls[k];
        if (!wall) continue;
        if (wall->enabled() != wide) wall->SetEnabled(wide);
        if (!wide) continue;
        const float side = k == 0 ? -1.0f : 1.0f;
        engine::Transform& t = wall->transform();
        t.SetPosition({camPos.x + side * (edge + width * 0.5f), camPos.y, wallDepth});
        const engine::Vector3 size = wall->mesh.size;
        t.SetLocalScale({width / size.x, height / size.y, 1});
        if (const Player* ball = player.Get()) {
            engine::Color level = GameplayHelper::GetColor(ball->Color());
            engine::Color tone = wallColor + (level - wallColor) * 0.12f;
            tone.a = 1;
            if (wall->sharedMaterial() && wall->sharedMaterial()->color() != tone)
                wall->material().SetColor("_Color", tone);
        }
    }
}

}  // namespace assembly
