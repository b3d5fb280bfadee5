#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {

// A copy has no place in a hierarchy until the cloning code gives it one.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      plainLocal_(other.plainLocal_) {}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw IndexOutOfRangeException("Transform child out of bounds");
    return *children_[static_cast<std::size_t>(index)];
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (gameObject().destroying_) return;  // it is gone, with its place in the hierarchy
    if (newParent && newParent->gameObject().destroying_) {
        throw InvalidOperationException("A destroyed object cannot take children.");
    }
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this)
            throw InvalidOperationException(
                "A transform cannot become a child of itself or its descendants.");
    }
    if (newParent && newParent->gameObject().IsTemplate() != gameObject().IsTemplate()) {
        throw InvalidOperationException(
            "Templates and scene objects cannot be parented to each other.");
    }
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    MarkMoved();
    gameObject().RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    if (changeListeners_) NotifyChanged();
    GameObject& go = gameObject();
    if (!go.IsTemplate() && !go.destroying_ && wasActive != go.activeInHierarchy()) {
        world().SetActiveState(go, wasActive);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    // A path "a/b" walks down by names.
    auto slash = childName.find('/');
    std::string_view first = childName.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().Name() == first) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

void Transform::NotifyChanged() {
    // By index: a listener may add components (nothing here expects it, but nothing breaks).
    const auto& components = gameObject().components_;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->destroying_) components[i]->OnTransformChanged();
    }
}

void Transform::MarkSubtreeMoved() {
    worldDirty_ = true;
    ++moves_;
    if (moveWatch_) moveWatch_->TransformMoved(*this, moveWatchTag_);
    if (childrenMarked_) return;
    for (Transform* child : children_) child->MarkMoved();
    childrenMarked_ = true;
}

void Transform::Recompute() const {
    const bool plain = plainLocal_;
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        translationOnly_ = plain;
        worldDirty_ = false;
        return;
    }
    parent_->Refresh();
    parent_->childrenMarked_ = false;
    if (plain && parent_->translationOnly_) {
        // No rotation or scale anywhere up the chain: the products below give exactly these.
        worldPosition_ = parent_->worldPosition_ + localPosition_;
        worldRotation_ = Quaternion::Identity();
        worldScale_ = Vector3::One();
    } else {
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->translationOnly_ ? parent_->worldPosition_ + localPosition_
                                                   : parent_->TransformPoint(localPosition_);
    }
    translationOnly_ = plain && parent_->translationOnly_;
    worldDirty_ = false;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Refresh();
    if (translationOnly_) return worldPosition_ + local;
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Refresh();
    if (translationOnly_) return world - worldPosition_;
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.Inverse() * (p - localPosition_);
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

void Transform::SetPosition(Vector3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    parent_->Refresh();
    // What InverseTransformPoint gives, without its call for the usual plain chain.
    SetLocalPosition(parent_->translationOnly_ ? p - parent_->worldPosition_
                                               : parent_->InverseTransformPoint(p));
}

}  // namespace engine
