#pragma once
// A world-wide service with a part in the frame (physics, input, audio, UI, preferences).
// Systems are created on first use by World::GetSystem<T>() and called in the frame order that
// frame_order.h declares.
#include <cstddef>

namespace engine {

class World;

namespace detail {
// A number for each system class, handed out on first use: the world's index of its systems.
std::size_t NextSystemTypeNumber();
template <typename T>
std::size_t SystemTypeNumber() {
    static const std::size_t number = NextSystemTypeNumber();
    return number;
}
}  // namespace detail

class System {
  public:
    virtual ~System() = default;
    // After every component's FixedUpdate in a physics step (the physics move goes here).
    virtual void FixedStep(World&, float /*dt*/) {}
    // The input phase, before the frame calls.
    virtual void BeginFrame(World&) {}
    // After the routine phase, before drawing.
    virtual void LateFrame(World&) {}
    // After end-of-frame destruction and scene loads.
    virtual void EndFrame(World&) {}
    // When the world shuts down.
    virtual void Shutdown(World&) {}
};

}  // namespace engine
