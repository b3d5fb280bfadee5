#pragma once
// The world's registry of what draws: renderers, particle systems and cameras that are enabled
// on active objects (they add and remove themselves). Each frame, after the routines, it
// advances the particle systems and records the trails, so that drawing sees this frame's state.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/system.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;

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

    void LateFrame(World& world) override;

  private:
    std::vector<Handle<Renderer>> renderers_;
    std::vector<Handle<ParticleSystem>> particles_;
    std::vector<Handle<Camera>> cameras_;
};

}  // namespace engine
