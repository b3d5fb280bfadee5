#include "engine/render/render_system.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// Each item carries its own standing (RenderMembership): adding is constant time (laying out a
// level adds one renderer per block) and removing just leaves a hole, dropped at the next frame.
// Each adding has its own number: an item removed and added again counts only at its new place.
template <typename T>
bool AddOnce(std::vector<RenderSystem::Entry<T>>& list, std::uint64_t& serial, T& item,
             std::uint64_t& standing) {
    if (standing != 0) return false;
    standing = ++serial;
    list.push_back({Handle<T>(&item), standing});
    return true;
}

template <typename T>
T* Current(const RenderSystem::Entry<T>& e, std::uint64_t (*standing)(T&)) {
    T* p = e.item.Get();
    return p && standing(*p) == e.serial ? p : nullptr;
}

template <typename T>
void Live(const std::vector<RenderSystem::Entry<T>>& list, std::uint64_t (*standing)(T&),
          std::vector<T*>& out) {
    out.clear();
    for (const auto& e : list) {
        if (T* p = Current(e, standing)) out.push_back(p);
    }
}

template <typename T>
std::vector<T*> Live(const std::vector<RenderSystem::Entry<T>>& list,
                     std::uint64_t (*standing)(T&)) {
    std::vector<T*> out;
    out.reserve(list.size());
    Live(list, standing, out);
    return out;
}

template <typename T>
void Compact(std::vector<RenderSystem::Entry<T>>& list, std::uint64_t (*standing)(T&)) {
    std::erase_if(list, [standing](const auto& e) { return !Current(e, standing); });
}

}  // namespace

// The standing of each kind of item; a trail renderer's is its renderer's.
struct RenderSystem::Standing {
    static std::uint64_t Of(Renderer& r) { return r.rendering.serial_; }
    static std::uint64_t Of(TrailRenderer& r) { return r.rendering.serial_; }
    static std::uint64_t Of(ParticleSystem& p) { return p.rendering.serial_; }
    static std::uint64_t Of(Camera& c) { return c.rendering.serial_; }
};

void RenderSystem::Add(Renderer& r) {
    if (AddOnce(renderers_, serial_, r, r.rendering.serial_) && r.kind() == RendererKind::Trail)
        trails_.push_back({Handle<TrailRenderer>(static_cast<TrailRenderer*>(&r)), serial_});
}
void RenderSystem::Add(ParticleSystem& p) {
    AddOnce(particles_, serial_, p, p.rendering.serial_);
}
void RenderSystem::Add(Camera& c) {
    AddOnce(cameras_, serial_, c, c.rendering.serial_);
}
void RenderSystem::Remove(RenderMembership& membership) {
    if (membership.serial_ == 0) return;
    membership.serial_ = 0;
    ++holes_;
}
void RenderSystem::Remove(Renderer& r) {
    Remove(r.rendering);
}
void RenderSystem::Remove(ParticleSystem& p) {
    Remove(p.rendering);
}
void RenderSystem::Remove(Camera& c) {
    Remove(c.rendering);
}

std::vector<Renderer*> RenderSystem::renderers() const {
    return Live<Renderer>(renderers_, &Standing::Of);
}
std::vector<ParticleSystem*> RenderSystem::particleSystems() const {
    return Live<ParticleSystem>(particles_, &Standing::Of);
}
std::vector<Camera*> RenderSystem::cameras() const {
    return Live<Camera>(cameras_, &Standing::Of);
}
void RenderSystem::GetRenderers(std::vector<Renderer*>& out) const {
    Live<Renderer>(renderers_, &Standing::Of, out);
}
void RenderSystem::GetParticleSystems(std::vector<ParticleSystem*>& out) const {
    Live<ParticleSystem>(particles_, &Standing::Of, out);
}
void RenderSystem::GetCameras(std::vector<Camera*>& out) const {
    Live<Camera>(cameras_, &Standing::Of, out);
}

void RenderSystem::LateFrame(World& world) {
    // The lists are compacted once the holes are a quarter of them: an item switched off and on
    // every few frames (the ball's shadow over a hole) costs nothing per frame however many
    // blocks a level lays out, and the walks skip holes anyway.
    const std::size_t items = renderers_.size() + particles_.size() + cameras_.size();
    if (holes_ > 0 && holes_ * 4 >= items) {
        holes_ = 0;
        Compact<Renderer>(renderers_, &Standing::Of);
        Compact<ParticleSystem>(particles_, &Standing::Of);
        Compact<Camera>(cameras_, &Standing::Of);
        Compact<TrailRenderer>(trails_, &Standing::Of);
    }
    if (!animatesEffects_) return;
    const Time& time = world.time();
    // By index and through handles, with no list made per frame: a particle system with nothing
    // to emit and no particle left is not simulated at all.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* ps = Current<ParticleSystem>(particles_[i], &Standing::Of);
        if (!ps || !ps->IsAlive()) continue;
        ps->Simulate(ps->useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    }
    for (std::size_t i = 0; i < trails_.size(); ++i) {
        if (TrailRenderer* r = Current<TrailRenderer>(trails_[i], &Standing::Of))
            r->Record(r->transform().position(), time.time());
    }
}

}  // namespace engine
