#pragma once
// The event of a UI control (a button's click, a toggle's new value). It holds two kinds of
// listeners:
//  - bound calls, set up by scene code as the scene editor would: a target object and what to
//    call on it. They are copied with a template, and a target inside the template is remapped
//    to the clone's counterpart, so a cloned panel's buttons call the clone.
//  - listeners added at run time by code (AddListener): not copied with a template.
// Invoke runs the bound calls in order, then the run-time listeners, each over a snapshot; a
// bound call whose target has been destroyed is skipped.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/event.h"

namespace engine {

template <typename... Args>
class UIEvent {
  public:
    UIEvent() = default;
    UIEvent(const UIEvent& other) : bound_(other.bound_) {}
    UIEvent& operator=(const UIEvent& other) {
        bound_ = other.bound_;
        runtime_.clear();
        return *this;
    }

    // Binds a member function of target: button.onClick.AddPersistentListener(panel, &Panel::Hide).
    template <typename T, typename U, typename R>
    requires std::is_base_of_v<U, T> && std::is_base_of_v<Object, T>
    void AddPersistentListener(T& target, R (U::*method)(Args...)) {
        bound_.push_back(
            {Handle<Object>(static_cast<Object*>(&target)),
             [method](Object& o, Args... args) { (static_cast<T&>(o).*method)(args...); }});
    }
    // Binds any call on target, given the target and the event's arguments:
    // star.onClick.AddPersistentListener(panel, [](RateMePanel& p) { p.OnStarButtonPressed(3); }).
    template <typename T, typename F>
    requires std::is_base_of_v<Object, T> && std::is_invocable_v<F, T&, Args...>
    void AddPersistentListener(T& target, F call) {
        bound_.push_back({Handle<Object>(static_cast<Object*>(&target)),
                          [call](Object& o, Args... args) { call(static_cast<T&>(o), args...); }});
    }
    int GetPersistentEventCount() const { return static_cast<int>(bound_.size()); }
    // The bound target at index, or nullptr once destroyed or for an index out of range.
    Object* GetPersistentTarget(int index) const {
        if (index < 0 || index >= GetPersistentEventCount()) return nullptr;
        return bound_[static_cast<std::size_t>(index)].target.Get();
    }
    void RemoveAllPersistentListeners() { bound_.clear(); }

    HandlerId AddListener(std::function<void(Args...)> fn) {
        runtime_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    bool RemoveListener(HandlerId id) {
        return std::erase_if(runtime_, [id](const Runtime& r) { return r.id == id; }) > 0;
    }
    // Removes the run-time listeners; bound calls stay.
    void RemoveAllListeners() { runtime_.clear(); }
    int GetListenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) const {
        auto bound = bound_;
        for (const Bound& b : bound) {
            if (Object* target = b.target.Get()) b.call(*target, args...);
        }
        auto runtime = runtime_;
        for (const Runtime& r : runtime) r.fn(args...);
    }

  private:
    struct Bound {
        Handle<Object> target;
        std::function<void(Object&, Args...)> call;
    };
    struct Runtime {
        HandlerId id;
        std::function<void(Args...)> fn;
    };
    std::vector<Bound> bound_;
    std::vector<Runtime> runtime_;
    HandlerId nextId_ = 0;
};

}  // namespace engine
