#pragma once
// The transform hierarchy: local position, rotation and scale relative to the parent, children
// in order. World values compose parent scale, rotation and position.
//
// World values are cached: a change marks the transform and everything below it as moved, and
// the world values are worked out again, once, when next asked. Where every transform up the
// chain is a plain translation (no rotation, unit scale: a row of blocks), a world position is
// the parent's cached one plus the local one, with no walk up the chain. moveCount() counts
// the changes of a transform's world values, so that others (physics) re-read only what moved.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class Transform final : public Component {
  public:
    Transform() = default;
    Transform(const Transform& other);

    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept,
    // otherwise the local ones. nullptr makes it a root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    Transform* Find(std::string_view childName) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        // Under a plain translation chain whose values are known, the new world position is
        // known at once too (the sum a later read would make): a sliding block pays no second
        // pass over its values when it, or physics, reads where it went.
        const bool known = !worldDirty_ && translationOnly_;
        localPosition_ = p;
        MarkMoved();
        if (known) {
            worldPosition_ = parent_ ? parent_->worldPosition_ + p : p;
            worldDirty_ = false;
            if (parent_) parent_->childrenMarked_ = false;
        }
        if (changeListeners_) NotifyChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        plainLocal_ = q == Quaternion::Identity() && localScale_ == Vector3::One();
        MarkMoved();
        if (changeListeners_) NotifyChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        plainLocal_ = localRotation_ == Quaternion::Identity() && s == Vector3::One();
        MarkMoved();
        if (changeListeners_) NotifyChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        Refresh();
        return worldPosition_;
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const {
        Refresh();
        return worldRotation_;
    }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // The world scale, ignoring rotation of the parents (as the platform's lossy scale).
    Vector3 lossyScale() const {
        Refresh();
        return worldScale_;
    }
    // How many times the world values have changed (by this transform or a parent).
    std::uint64_t moveCount() const { return moves_; }
    // Listeners hear of changes to this transform's own values and of a new parent (not of
    // moves that come from up the chain): while there are any, each change calls
    // OnTransformChanged on the object's components. Counted, one per listener.
    void AddChangeListener() const { ++changeListeners_; }
    void RemoveChangeListener() const {
        if (changeListeners_ > 0) --changeListeners_;
    }
    // One watcher of this transform's moves, from its own values or from up the chain (physics
    // keeps the parent of a group of colliders so, instead of asking every group each step). It
    // is told each time the world values go out of date: once per move for a watcher that reads
    // them (settling the transform) before the next. The tag is the watcher's own; nullptr stops.
    class MoveWatch {
      public:
        virtual void TransformMoved(const Transform& transform, std::uint32_t tag) = 0;

      protected:
        ~MoveWatch() = default;
    };
    void SetMoveWatch(MoveWatch* watch, std::uint32_t tag = 0) const {
        moveWatch_ = watch;
        moveWatchTag_ = tag;
    }
    // True when this transform and every parent have no rotation and unit scale, so that a
    // world value is the local ones summed up the chain.
    bool translationOnly() const {
        Refresh();
        return translationOnly_;
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
    }

    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Transform>(*this); }
    std::uint8_t FrameCalls() const override { return 0; }

  private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // Marks this transform and everything below it as moved. A transform marked already has its
    // whole subtree marked (asking a world value clears the marks up the chain, never below).
    void MarkMoved() {
        if (!worldDirty_) MarkSubtreeMoved();
    }
    void MarkSubtreeMoved();
    void NotifyChanged();
    void Refresh() const {
        if (worldDirty_) Recompute();
    }
    void Recompute() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    bool plainLocal_ = true;  // no local rotation, unit local scale
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The cache of world values, good while worldDirty_ is false.
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    // Every child is marked as moved already (a child clears it as it works its values out), so
    // that a parent moved again and again, a sliding row, does not visit its children each time.
    bool childrenMarked_ = false;
    mutable bool translationOnly_ = true;  // this and every parent: no rotation, unit scale
    std::uint64_t moves_ = 0;
    mutable std::uint32_t changeListeners_ = 0;  // listening changes nothing of the transform
    mutable std::uint32_t moveWatchTag_ = 0;
    mutable MoveWatch* moveWatch_ = nullptr;  // not copied: a copy is watched by no one
};

}  // namespace engine
