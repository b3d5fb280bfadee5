#pragma once
// Runs the waiting routines of a world. Entries are resumed in the order they were started.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class World;
class Component;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine::Handle h);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    // The routine phase of a frame.
    void Resume();
    std::size_t Count() const { return entries_.size(); }
    World& world() const { return world_; }

  private:
    struct Entry {
        RoutineId id;
        Handle<Component> owner;
        std::int64_t ownerId;
        Routine::Handle h;
        bool dead = false;
    };
    bool Ready(const RoutineWait& w) const;
    void Step(RoutineId id, Routine::Handle h);
    void Compact();
    void Kill(RoutineId id);

    World& world_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 0;
    bool resuming_ = false;
    // An entry may have been marked dead since the last compaction (none is, most frames).
    bool maybeDead_ = false;
    std::vector<RoutineId> executing_;
};

}  // namespace engine
