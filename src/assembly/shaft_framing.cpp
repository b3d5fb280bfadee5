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
    if (const Player* ball = player.Get()) {
        engine::Color level = GameplayHelper::GetColor(ball->Color());
        engine::Color bg = backdrop + (level - backdrop) * backdropTint;
        bg.a = 1;
        cam->backgroundColor = bg;
    }
}

}  // namespace assembly
