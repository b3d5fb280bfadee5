#pragma once
// Base of every scene object and component: a name, an instance id and a liveness cell that
// weak handles watch. Copying an object (as cloning does) gives the copy a fresh id and cell.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/block_pool.h"

namespace engine {

namespace detail {

// What an object and the weak references watching it share: alive until the object is
// destroyed, kept until the last watcher lets go. An object and its watchers are used by one
// thread at a time, like every other part of a scene, so the count is a plain one (a scene makes
// and drops many thousands of these: an atomic count and a heap block each were a large part of
// making an object).
struct LifeCell {
    std::uint32_t refs = 0;
    bool alive = false;
    LifeCell* nextFree = nullptr;
};
LifeCell* NewLifeCell();
void FreeLifeCell(LifeCell* cell);

}  // namespace detail

// A weak reference to an object's life: expired once the object is destroyed.
class LifeWatch {
  public:
    LifeWatch() = default;
    explicit LifeWatch(detail::LifeCell* cell) : cell_(cell) {
        if (cell_) ++cell_->refs;
    }
    LifeWatch(const LifeWatch& o) : cell_(o.cell_) {
        if (cell_) ++cell_->refs;
    }
    LifeWatch(LifeWatch&& o) noexcept : cell_(std::exchange(o.cell_, nullptr)) {}
    LifeWatch& operator=(const LifeWatch& o) {
        detail::LifeCell* cell = o.cell_;  // taken first: o may be this
        if (cell) ++cell->refs;
        Drop();
        cell_ = cell;
        return *this;
    }
    LifeWatch& operator=(LifeWatch&& o) noexcept {
        if (this != &o) {
            Drop();
            cell_ = std::exchange(o.cell_, nullptr);
        }
        return *this;
    }
    ~LifeWatch() { Drop(); }
    bool expired() const { return !cell_ || !cell_->alive; }

  private:
    void Drop() {
        if (cell_ && --cell_->refs == 0) detail::FreeLifeCell(cell_);
        cell_ = nullptr;
    }
    detail::LifeCell* cell_ = nullptr;
};

class Object {
  public:
    explicit Object(std::string name = {});

    // Scene objects and components come from the block pool (engine/core/block_pool.h).
    static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::PoolFree(block, size);
    }
    // Over-aligned classes keep to the heap's aligned functions.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        renames_.fetch_add(1, std::memory_order_relaxed);
    }
    // Renames so far, of any object in any world: whoever keeps what it found by name (the
    // built-in player's buttons) looks again once this has moved.
    static std::uint64_t RenameCount() { return renames_.load(std::memory_order_relaxed); }
    std::int64_t InstanceId() const { return id_; }
    // The newest instance id given so far, to any object or component in any world: whoever
    // found that no object of a kind exists need not look again until this has moved.
    static std::int64_t NewestInstanceId();

    // False once the object has been destroyed (its handles read as none from then on).
    bool IsAlive() const { return life_ != nullptr; }

  protected:
    // Called by the world when the object is finally destroyed.
    void Kill() {
        if (!life_) return;
        life_->alive = false;
        if (--life_->refs == 0) detail::FreeLifeCell(life_);
        life_ = nullptr;
    }

  private:
    friend class HandleBase;
    friend class World;
    friend struct ObjectLiveness;
    std::string name_;
    std::int64_t id_;
    detail::LifeCell* life_;  // none once killed
    static inline std::atomic<std::uint64_t> renames_{0};
};

// What a weak reference watches: expires when the object is destroyed.
struct ObjectLiveness {
    static LifeWatch Of(const Object& o) { return LifeWatch(o.life_); }
};

}  // namespace engine
