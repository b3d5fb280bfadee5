#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::size_t components)
    : Object(std::move(name)), world_(&world) {
    components_.reserve(components);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

const std::vector<Transform*>& GameObject::ChildTransforms() const {
    return transform_->children();
}

GameObject& GameObject::ObjectOf(const Transform* t) {
    return t->gameObject();
}

GameObject* GameObject::ParentObject() const {
    return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    if (!isTemplate_ && !destroying_) world_->SetActiveState(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.gameObject_ = this;
    components_.push_back(std::move(c));
    if (isTemplate_) return;
    world_->Register(ref);
    if (!world_->building() && activeInHierarchy()) {
        ref.awoken_ = true;
        ref.Awake();
        if (ref.enabled_ && !ref.destroying_ && activeInHierarchy()) world_->Activate(ref);
    }
}

}  // namespace engine
