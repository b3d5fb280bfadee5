#pragma once
// Remapping of handles while a template is cloned: handles copied during the clone register
// here, and after every part of the clone exists each one pointing into the template is
// pointed at the clone's counterpart.
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/handle.h"

namespace engine {

class CloneContext {
  public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active() { return active_; }
    void Track(HandleBase* h) { handles_.insert(h); }
    void Untrack(HandleBase* h) { handles_.erase(h); }
    // By instance id: identity is never an address.
    void Map(const Object* from, Object* to) { map_[from->InstanceId()] = to; }
    void RemapAll();

  private:
    static thread_local CloneContext* active_;
    CloneContext* previous_;
    std::unordered_set<HandleBase*> handles_;
    std::unordered_map<std::int64_t, Object*> map_;
};

}  // namespace engine
