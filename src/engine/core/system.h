#pragma once
// A world-wide service with a part in the frame (physics, input, audio, UI, preferences).
// Systems are created on first use by World::GetSystem<T>() and called in the frame order that
// frame_order.h declares.
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The parts of the frame a system's class takes part in (the world calls it only for those).
enum SystemHook : std::uint8_t {
    kFixedStepHook = 1,
    kBeginFrameHook = 2,
    kLateFrameHook = 4,
    kEndFrameHook = 8,
    kShutdownHook = 16,
};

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

namespace engine::detail {

// Which hooks S (or a base between it and System) declares; one it cannot name counts as
// declared, to be safe.
template <typename S>
constexpr std::uint8_t SystemHooksOf() {
    std::uint8_t hooks = 0;
    auto mark = [&hooks](bool declared, SystemHook hook) {
        if (declared) hooks |= hook;
    };
    if constexpr (requires { &S::FixedStep; })
        mark(!std::is_same_v<decltype(&S::FixedStep), void (System::*)(World&, float)>,
             kFixedStepHook);
    else
        mark(true, kFixedStepHook);
    if constexpr (requires { &S::BeginFrame; })
        mark(!std::is_same_v<decltype(&S::BeginFrame), void (System::*)(World&)>, kBeginFrameHook);
    else
        mark(true, kBeginFrameHook);
    if constexpr (requires { &S::LateFrame; })
        mark(!std::is_same_v<decltype(&S::LateFrame), void (System::*)(World&)>, kLateFrameHook);
    else
        mark(true, kLateFrameHook);
    if constexpr (requires { &S::EndFrame; })
        mark(!std::is_same_v<decltype(&S::EndFrame), void (System::*)(World&)>, kEndFrameHook);
    else
        mark(true, kEndFrameHook);
    if constexpr (requires { &S::Shutdown; })
        mark(!std::is_same_v<decltype(&S::Shutdown), void (System::*)(World&)>, kShutdownHook);
    else
        mark(true, kShutdownHook);
    return hooks;
}

}  // namespace engine::detail
