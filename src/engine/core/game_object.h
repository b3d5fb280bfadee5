#pragma once
// A scene object: a name, an active flag, its transform and its components in order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace engine {

namespace detail {

// The component as a T, or nullptr: dynamic_cast's answer, remembered for each most-derived
// class. Component lookups test every component they pass, every frame, and a full cast walks
// the class graph comparing type names (a miss, the usual answer, walks all of it); a class's
// answer never changes, so the answers (per thread, per T) are kept in a small open table by
// class, each kept for good: a scene has more classes than a short list of recent answers holds
// (a panel's objects alone carry half a dozen), and answers that push each other out cost a cast
// each time.
template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Answer {
            const std::type_info* type;
            std::int32_t offset;  // where the T sits from the Component part
            bool isT;
        };
        static constexpr std::size_t kPlaces = 64;
        thread_local Answer answers[kPlaces]{};
        const std::type_info* type = &typeid(*c);
        std::size_t at = static_cast<std::size_t>(
            (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
        for (std::size_t probe = 0; probe < kPlaces; ++probe, at = (at + 1) % kPlaces) {
            Answer& a = answers[at];
            if (a.type == type) {
                if (!a.isT) return nullptr;
                return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset);
            }
            if (a.type) continue;
            T* p = dynamic_cast<T*>(c);
            a = {type,
                 static_cast<std::int32_t>(
                     p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : 0),
                 p != nullptr};
            return p;
        }
        return dynamic_cast<T*>(c);  // more classes than places: not remembered
    }
}

}  // namespace detail

class Transform;
class World;

class GameObject final : public Object {
  public:
    // components: how many it is expected to have, its transform included (room made at once).
    GameObject(World& world, std::string name, std::size_t components = 1);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent too; kept up to date on activation and reparenting, so
    // asking costs no walk.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // A part of a template: never live, never called, never found by scene queries.
    bool IsTemplate() const { return isTemplate_; }
    // Destroyed (by any means) and not yet released: it reads as gone to every query.
    bool destroying() const { return destroying_; }

    std::string tag;
    int layer = 0;

    // Adds a component; on a live, active object its Awake (and OnEnable) run at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    // The first component of type T (or derived) in component order, or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* p = detail::ComponentAs<T>(c.get())) return p;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* p = detail::ComponentAs<T>(c.get())) out.push_back(p);
        }
        return out;
    }
    // The same into out (emptied first), whose storage is kept: a frame that asks makes no list.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* p = detail::ComponentAs<T>(c.get())) out.push_back(p);
        }
    }
    // Depth first, parent before children, over this object and its descendants that are
    // active (or all of them with includeInactive).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into out (emptied first), whose storage is kept.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    template <typename T, typename F>
    bool Walk(bool includeInactive, F&& visit) const;
    const std::vector<Transform*>& ChildTransforms() const;
    static GameObject& ObjectOf(const Transform* t);
    GameObject* ParentObject() const;
    // Recomputes activeInHierarchy from the parent's, here and below as far as it changes.
    void RefreshActiveInHierarchy();

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool persistent_ = false;
    bool destroying_ = false;  // destroyed: read as gone everywhere, memory kept to the safe point
    int scene_ = -1;           // a template's owning scene (-1: none, kept until the world ends)
};

}  // namespace engine

namespace engine {

template <typename T, typename F>
bool GameObject::Walk(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeSelf_) return false;
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (auto* p = detail::ComponentAs<T>(c.get())) {
            if (visit(p)) return true;
        }
    }
    for (const Transform* child : ChildTransforms()) {
        if (ObjectOf(child).Walk<T>(includeInactive, visit)) return true;
    }
    return false;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    T* found = nullptr;
    Walk<T>(includeInactive, [&](T* p) {
        found = p;
        return true;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    if (!includeInactive && !activeInHierarchy()) return;
    Walk<T>(includeInactive, [&](T* p) {
        out.push_back(p);
        return false;
    });
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->ParentObject()) {
        if (auto* p = o->GetComponent<T>()) return p;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

inline Transform& Component::transform() const {
    return gameObject_->transform();
}

inline World& Component::world() const {
    return gameObject_->world();
}

// Asked of every component the frame loop passes, every frame: inline.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && !gameObject_->IsTemplate() &&
           gameObject_->activeInHierarchy();
}

}  // namespace engine
