#pragma once
// Remapping of handles while a template is cloned: handles copied during the clone register
// here, and after every part of the clone exists each one pointing into the template is
// pointed at the clone's counterpart.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class CloneContext {
  public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active() { return detail::activeClone; }
    // Flat lists: a clone is a handful of objects. A handle assigned again is listed again;
    // one that goes is dropped wherever it is listed.
    void Track(HandleBase* h) { handles_.push_back(h); }
    void Untrack(HandleBase* h) { std::erase(handles_, h); }
    // By instance id: identity is never an address.
    void Map(const Object* from, Object* to) { map_.emplace_back(from->InstanceId(), to); }
    void RemapAll();

  private:
    CloneContext* previous_;
    std::vector<HandleBase*> handles_;
    std::vector<std::pair<std::int64_t, Object*>> map_;  // sorted by id when remapping
};

}  // namespace engine
