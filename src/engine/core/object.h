#pragma once
// Base of every scene object and component: a name, an instance id and a liveness token that
// weak handles watch. Copying an object (as cloning does) gives the copy a fresh id and token.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    explicit Object(std::string name = {});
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
    bool IsAlive() const { return token_ != nullptr; }

  protected:
    // Called by the world when the object is finally destroyed.
    void Kill() { token_.reset(); }

  private:
    friend class HandleBase;
    friend class World;
    friend struct ObjectLiveness;
    std::string name_;
    std::int64_t id_;
    std::shared_ptr<int> token_;
    static inline std::atomic<std::uint64_t> renames_{0};
};

// What a weak reference watches: expires when the object is destroyed.
struct ObjectLiveness {
    static std::weak_ptr<void> Of(const Object& o) { return o.token_; }
};

}  // namespace engine
