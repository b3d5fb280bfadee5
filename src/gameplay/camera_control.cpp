/*
 * Lowers its transform to the target's height plus offset, keeping x and z, and holds still
 * without a target.
 */
#include "gameplay/camera_control.h"

void CameraControl::Update() {
    engine::Transform* t = target.Get();
    if (!t) return;
    float h = t->position().y + offset;
    engine::Vector3 p = transform().position();
    if (h < p.y) transform().SetPosition({p.x, h, p.z});
}
