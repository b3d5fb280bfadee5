#pragma once
// The world's registry of what draws: renderers, particle systems and cameras that are enabled
// on active objects (they add and remove themselves). Each frame, after the routines, it
// advances the particle systems and records the trails, so that drawing sees this frame's state.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {

class Camera;
class ParticleSystem;
class RenderMembership;
class Renderer;
class TrailRenderer;

class RenderSystem final : public System {
  public:
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(Camera& c);
    void Remove(Camera& c);

    // In the order they were enabled.
    std::vector<Renderer*> renderers() const;
    std::vector<ParticleSystem*> particleSystems() const;
    std::vector<Camera*> cameras() const;
    // The same into `out` (emptied first), reusing its storage: for a frame's drawing.
    void GetRenderers(std::vector<Renderer*>& out) const;
    void GetParticleSystems(std::vector<ParticleSystem*>& out) const;
    void GetCameras(std::vector<Camera*>& out) const;

    void LateFrame(World& world) override;

    // Whether particles move and trails record their path each frame (on by default). A run
    // that never draws turns it off: nothing but drawing reads them.
    void SetAnimatesEffects(bool on) { animatesEffects_ = on; }
    bool animatesEffects() const { return animatesEffects_; }

    // An item as added, and the number of that adding.
    template <typename T>
    struct Entry {
        Handle<T> item;
        std::uint64_t serial = 0;
    };

  private:
    struct Standing;
    void Remove(RenderMembership& membership);
    std::vector<Entry<Renderer>> renderers_;
    std::vector<Entry<ParticleSystem>> particles_;
    std::vector<Entry<Camera>> cameras_;
    std::vector<Entry<TrailRenderer>> trails_;  // the renderers that record each frame
    std::uint64_t serial_ = 0;
    std::size_t holes_ = 0;  // items removed since the lists were last compacted
    bool animatesEffects_ = true;
};

}  // namespace engine
