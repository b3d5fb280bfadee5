#pragma once
// Weak handles to scene objects and components. A handle reads as none once its target is
// destroyed, so a stale reference is detected instead of dangling: liveness is the target's own
// token, never its address. While a template is cloned, every handle made during the clone
// (copied, converted to a base type, or made from a pointer) is remapped from the template's
// parts to the clone's own.
#include <type_traits>

#include "engine/core/object.h"
#include "engine/errors.h"

namespace engine {

class CloneContext;
class HandleBase;

namespace detail {
// The clone in progress on this thread, if any (CloneContext).
inline thread_local CloneContext* activeClone = nullptr;
void TrackHandle(HandleBase* h);
void UntrackHandle(HandleBase* h);
}  // namespace detail

class HandleBase {
  public:
    Object* GetObject() const { return life_.expired() ? nullptr : obj_; }
    bool operator==(const HandleBase& o) const { return GetObject() == o.GetObject(); }

  protected:
    HandleBase() = default;
    explicit HandleBase(Object* obj) : obj_(obj), life_(obj ? obj->life_ : nullptr) {
        if (obj && detail::activeClone) detail::TrackHandle(this);
    }
    HandleBase(const HandleBase& o) : obj_(o.obj_), life_(o.life_) {
        if (detail::activeClone) detail::TrackHandle(this);
    }
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copying its own values is harmless.
    HandleBase& operator=(const HandleBase& o) {
        obj_ = o.obj_;
        life_ = o.life_;
        if (detail::activeClone) detail::TrackHandle(this);
        return *this;
    }
    ~HandleBase() {
        if (detail::activeClone) detail::UntrackHandle(this);
    }
    void Reset(Object* obj) {
        obj_ = obj;
        life_ = LifeWatch(obj ? obj->life_ : nullptr);
    }

  private:
    friend class CloneContext;
    Object* obj_ = nullptr;
    LifeWatch life_;
};

template <typename T>
class Handle : public HandleBase {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : HandleBase(target) {}
    Handle(T& target) : HandleBase(&target) {}
    // Through the base's copy, so that a clone in progress sees it like any other copy.
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& o) : HandleBase(static_cast<const HandleBase&>(o)) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle& operator=(const Handle<U>& o) {
        HandleBase::operator=(static_cast<const HandleBase&>(o));
        return *this;
    }
    Handle(const Handle&) = default;
    Handle& operator=(const Handle&) = default;

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return static_cast<T*>(GetObject()); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

  private:
    T& Deref() const {
        T* p = Get();
        if (!p)
            throw MissingObjectException(
                "The object of type handle has been destroyed but you are still trying to access "
                "it.");
        return *p;
    }
};

}  // namespace engine
