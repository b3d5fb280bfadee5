#include "engine/render/render_system.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Membership by instance id, so that adding is constant time (laying out a level adds one
// renderer per block) and removing just leaves a hole, dropped at the next frame. Each adding
// has its own number: an item removed and added again counts only at its new place.
template <typename T>
bool AddOnce(std::vector<RenderSystem::Entry<T>>& list, RenderSystem::Members& members,
             std::uint64_t& serial, T& item) {
    auto [it, added] = members.try_emplace(item.InstanceId(), serial + 1);
    if (!added) return false;
    list.push_back({Handle<T>(&item), ++serial});
    return true;
}

template <typename T>
T* Current(const RenderSystem::Entry<T>& e, const RenderSystem::Members& members) {
    T* p = e.item.Get();
    if (!p) return nullptr;
    auto it = members.find(p->InstanceId());
    return it != members.end() && it->second == e.serial ? p : nullptr;
}

template <typename T>
std::vector<T*> Live(const std::vector<RenderSystem::Entry<T>>& list,
                     const RenderSystem::Members& members) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& e : list) {
        if (T* p = Current(e, members)) out.push_back(p);
    }
    return out;
}

template <typename T>
void Compact(std::vector<RenderSystem::Entry<T>>& list, const RenderSystem::Members& members) {
    std::erase_if(list, [&members](const auto& e) { return !Current(e, members); });
}

}  // namespace

void RenderSystem::Add(Renderer& r) {
    if (AddOnce(renderers_, members_, serial_, r) && r.kind() == RendererKind::Trail)
        trails_.push_back({Handle<TrailRenderer>(static_cast<TrailRenderer*>(&r)), serial_});
}
void RenderSystem::Add(ParticleSystem& p) {
    AddOnce(particles_, members_, serial_, p);
}
void RenderSystem::Add(Camera& c) {
    AddOnce(cameras_, members_, serial_, c);
}
void RenderSystem::Remove(Object& item) {
    if (members_.erase(item.InstanceId()) > 0) holes_ = true;
}
void RenderSystem::Remove(Renderer& r) {
    Remove(static_cast<Object&>(r));
}
void RenderSystem::Remove(ParticleSystem& p) {
    Remove(static_cast<Object&>(p));
}
void RenderSystem::Remove(Camera& c) {
    Remove(static_cast<Object&>(c));
}

std::vector<Renderer*> RenderSystem::renderers() const {
    return Live(renderers_, members_);
}
std::vector<ParticleSystem*> RenderSystem::particleSystems() const {
    return Live(particles_, members_);
}
std::vector<Camera*> RenderSystem::cameras() const {
    return Live(cameras_, members_);
}

void RenderSystem::LateFrame(World& world) {
    if (holes_) {
        holes_ = false;
        Compact(renderers_, members_);
        Compact(particles_, members_);
        Compact(cameras_, members_);
        Compact(trails_, members_);
    }
    const Time& time = world.time();
    // Without a hole every entry left is a current one: only removing makes stale entries, and
    // compacting drops them all. So the membership is asked again only after a removal.
    auto current = [this](const auto& e) { return holes_ ? Current(e, members_) : e.item.Get(); };
    // By index and through handles, with no list made per frame: a particle system with nothing
    // to emit and no particle left is not simulated at all.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* ps = current(particles_[i]);
        if (!ps || !ps->IsAlive()) continue;
        ps->Simulate(ps->useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    }
    for (std::size_t i = 0; i < trails_.size(); ++i) {
        if (TrailRenderer* r = current(trails_[i]))
            r->Record(r->transform().position(), time.time());
    }
}

}  // namespace engine
