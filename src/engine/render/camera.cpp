#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Camera* Camera::main(World& world) {
    for (Camera* c : world.GetSystem<RenderSystem>().cameras()) {
        if (c->gameObject().tag == "MainCamera") return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    std::vector<Camera*> out;
    GetAllCameras(world, out);
    return out;
}

void Camera::GetAllCameras(World& world, std::vector<Camera*>& out) {
    world.GetSystem<RenderSystem>().GetCameras(out);
    // A stable insertion sort: a world has a few cameras, and it needs no buffer.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        std::size_t j = i;
        for (; j > 0 && c->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

float Camera::pixelWidth() const {
    auto& screen = world().GetSystem<Screen>();
    return std::max(1.0f, static_cast<float>(screen.width()) * rect.width);
}

float Camera::pixelHeight() const {
    auto& screen = world().GetSystem<Screen>();
    return std::max(1.0f, static_cast<float>(screen.height()) * rect.height);
}

Vector3 Camera::ToView(Vector3 p) const {
    const Transform& t = transform();
    return t.rotation().Inverse() * (p - t.position());
}

Vector3 Camera::FromView(Vector3 v) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * v;
}

Vector3 Camera::ViewToViewport(Vector3 v, float aspectRatio) const {
    float halfH;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // Only a depth near zero is replaced, to avoid dividing by zero. Otherwise the sign is
        // kept, so points behind the camera come out mirrored and callers must check z.
        float d = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        halfH = d * std::tan(fieldOfView * 0.5f * kDegToRad);
    }
    float halfW = halfH * aspectRatio;
    return {0.5f + lensShift.x + v.x / (2 * halfW), 0.5f + lensShift.y + v.y / (2 * halfH), v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ViewToViewport(ToView(world), aspect());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    auto& screen = this->world().GetSystem<Screen>();
    return WorldToScreenPoint(world, static_cast<float>(screen.width()),
                              static_cast<float>(screen.height()));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, float targetWidth, float targetHeight) const {
    float w = std::max(1.0f, targetWidth * rect.width);
    float h = std::max(1.0f, targetHeight * rect.height);
    Vector3 vp = ViewToViewport(ToView(world), w / h);
    // With a target 800 wide and a rect of x 0.5 and width 0.5, w is 400 and a centred point lands
    // at 400 + 200 = 600.
    return {rect.x * targetWidth + vp.x * w, rect.y * targetHeight + vp.y * h, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    auto& s = world().GetSystem<Screen>();
    float w = pixelWidth();
    float h = pixelHeight();
    Vector3 vp{(screen.x - rect.x * static_cast<float>(s.width())) / w,
               (screen.y - rect.y * static_cast<float>(s.height())) / h, screen.z};
    return ViewportToWorldPoint(vp);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float halfH = orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * 0.5f * kDegToRad);
    float halfW = halfH * aspect();
    return FromView(
        {(vp.x - 0.5f - lensShift.x) * 2 * halfW, (vp.y - 0.5f - lensShift.y) * 2 * halfH, vp.z});
}

float Camera::UnitsPerPixel(float distance, float targetHeight) const {
    float h = std::max(1.0f, targetHeight * rect.height);
    // An orthographic size of 5 over 1000 pixels gives 10 / 1000 = 0.01 units at any distance.
    float halfH = orthographic ? orthographicSize
                               : std::fabs(distance) * std::tan(fieldOfView * 0.5f * kDegToRad);
    return 2 * halfH / h;
}

void Camera::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
