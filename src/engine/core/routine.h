#pragma once
// Waiting routines on C++20 coroutines, in place of threads and timers:
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
//   StartRoutine(Blink());
// A started routine runs its first step at once. Later steps run in the routine phase of a
// frame (after every component's frame call), when the awaited condition holds:
//   co_await NextFrame{}          the next frame
//   co_await WaitFrames{n}        n frames later
//   co_await WaitSeconds{s}       s seconds of game time (never while the time scale is 0)
//   co_await WaitRealSeconds{s}   s seconds of real time (also while the time scale is 0)
//   co_await WaitUntil{pred}      the first routine phase where pred() holds (at once if it holds);
//                                 pred is a named local (see WaitUntil)
//   co_await OtherRoutine()       the nested routine, started at once, has finished
// Arguments of a nested routine are named locals or plain values: g++ 12 may destroy a
// co_await expression's temporaries twice when the waiting routine is destroyed.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "compat/coroutine.h"
#include "engine/core/handle.h"

namespace engine {

using RoutineId = std::uint64_t;
class Component;
class RoutineScheduler;

struct RoutineWait {
    enum class Kind { None, Frames, GameTime, RealTime, Until, Nested };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // resume at or after this frame number
    double until = 0;        // resume when the clock reaches this
    // Until: test(target), a condition that lives in the routine's frame (see WaitUntil). A plain
    // pointer pair: every wait is set at each step, and this one costs nothing to set or clear.
    bool (*test)(void*) = nullptr;
    void* target = nullptr;
    std::uint64_t nested = 0;  // the routine awaited: done when it ends, stopped with this one
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        Handle<Component> owner;  // reads as none once the owner is destroyed

        Routine get_return_object() {
            return Routine(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from a pool that keeps what routines gave back: a routine started every
        // few frames (a boost, a block's fall) costs no heap allocation once play is under way.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a routine starts it under the awaiting routine's owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrames {
    int count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// The condition is a named local of the routine, never a temporary of the co_await expression:
// g++ 12 may destroy the temporaries of a co_await expression a second time when the routine is
// destroyed while it waits (a scene load, a destroyed owner), which would release what a lambda
// captured (a handle, a string) twice. The awaiter only points at the condition, which lives in
// the routine's frame as long as the wait does.
//   auto ready = [this] { return flag; };
//   co_await WaitUntil{ready};
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F& pred)
        : target(const_cast<void*>(static_cast<const void*>(&pred))),
          test([](void* p) { return static_cast<bool>((*static_cast<F*>(p))()); }) {}
    template <class F>
    requires(!std::is_lvalue_reference_v<F>) WaitUntil(F&&)
    = delete;  // a temporary condition: name it first (see above)

    bool await_ready() const { return test(target); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

    void* target;
    bool (*test)(void*);
};

}  // namespace engine
