#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
    for (const auto& h : list) {
        if (h.Get() == &item) return;
    }
    list.emplace_back(&item);
}

template <typename T>
void RemoveItem(std::vector<Handle<T>>& list, T& item) {
    std::erase_if(list, [&item](const Handle<T>& h) { return !h || h.Get() == &item; });
}

template <typename T>
std::vector<T*> Live(const std::vector<Handle<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& h : list) {
        if (T* p = h.Get()) out.push_back(p);
    }
    return out;
}

}  // namespace

void RenderSystem::Add(Renderer& r) {
    AddOnce(renderers_, r);
}
void RenderSystem::Remove(Renderer& r) {
    RemoveItem(renderers_, r);
}
void RenderSystem::Add(ParticleSystem& p) {
    AddOnce(particles_, p);
}
void RenderSystem::Remove(ParticleSystem& p) {
    RemoveItem(particles_, p);
}
void RenderSystem::Add(Camera& c) {
    AddOnce(cameras_, c);
}
void RenderSystem::Remove(Camera& c) {
    RemoveItem(cameras_, c);
}

std::vector<Renderer*> RenderSystem::renderers() const {
    return Live(renderers_);
}
std::vector<ParticleSystem*> RenderSystem::particleSystems() const {
    return Live(particles_);
}
std::vector<Camera*> RenderSystem::cameras() const {
    return Live(cameras_);
}

void RenderSystem::LateFrame(World& world) {
    const Time& time = world.time();
    for (ParticleSystem* ps : particleSystems()) {
        ps->Simulate(ps->useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    }
    for (Renderer* r : renderers()) {
        if (r->kind() == RendererKind::Trail) {
            static_cast<TrailRenderer*>(r)->Record(r->transform().position(), time.time());
        }
    }
}

}  // namespace engine
