#include "engine/core/routine.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Coroutine frames by size class (64-byte steps); a frame given back waits for the next routine
// of its class, poisoned for the address sanitizer meanwhile. Routines run on the main thread
// only, so one pool serves; it lives to the end of the process (a frame may be given back late).
struct FramePool {
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger frames use the heap
    std::vector<void*> free[kClasses];
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
};

FramePool& Pool() {
    static FramePool* pool = new FramePool;
    return *pool;
}

const Time& ClockOf(Routine::Handle h) {
    return h.promise().scheduler->world().time();
}

}  // namespace

bool Routine::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    Handle child = Release();
    Component* owner = pp.owner.Get();
    if (!owner) {
        // The owner went during this step: the parent never resumes, the child never starts.
        child.destroy();
        pp.wait =
            RoutineWait{RoutineWait::Kind::Until, 0, 0, [](void*) { return false; }, nullptr, 0};
        return true;
    }
    RoutineId id = pp.scheduler->Start(*owner, child);
    // Finished in its first step: carry on at once. (No frame is freed while a step runs.)
    if (child.done()) return false;
    pp.wait = RoutineWait{RoutineWait::Kind::Nested, 0, 0, nullptr, nullptr, id};
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        RoutineWait::Kind::Frames, ClockOf(h).frameCount() + 1, 0, nullptr, nullptr, 0};
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        RoutineWait::Kind::Frames, ClockOf(h).frameCount() + count, 0, nullptr, nullptr, 0};
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        RoutineWait::Kind::GameTime, 0, ClockOf(h).time() + seconds, nullptr, nullptr, 0};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::RealTime,
                        0,
                        ClockOf(h).realtimeSinceStartup() + seconds,
                        nullptr,
                        nullptr,
                        0};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Until, 0, 0, test, target, 0};
}

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FramePool::ClassOf(size);
    if (c >= FramePool::kClasses) return ::operator new(size);
    auto& list = Pool().free[c];
    if (list.empty()) return ::operator new(c* FramePool::kStep);
    void* p = list.back();
    list.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(p, c * FramePool::kStep);
    return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FramePool::ClassOf(size);
    if (c >= FramePool::kClasses) {
        ::operator delete(frame);
        return;
    }
    try {
        Pool().free[c].push_back(frame);
        ASAN_POISON_MEMORY_REGION(frame, c * FramePool::kStep);
    } catch (...) {
        ::operator delete(frame);
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.h) e.h.destroy();
    }
}

RoutineId RoutineScheduler::Start(Component& owner, Routine::Handle h) {
    if (!h) return 0;
    h.promise().scheduler = this;
    h.promise().owner = Handle<Component>(&owner);
    owner.hadRoutines_ = true;
    RoutineId id = ++nextId_;
    entries_.push_back(Entry{id, Handle<Component>(&owner), owner.InstanceId(), h});
    Step(id, h);
    return id;
}

void RoutineScheduler::Step(RoutineId id, Routine::Handle h) {
    h.promise().wait = {};
    executing_.push_back(id);
    h.resume();
    executing_.pop_back();
    std::exception_ptr error = h.promise().error;
    if (h.done()) {
        for (auto& e : entries_) {
            if (e.id == id) e.dead = true;
        }
        maybeDead_ = true;
    }
    if (!resuming_ && executing_.empty()) Compact();
    if (error) std::rethrow_exception(error);
}

bool RoutineScheduler::Ready(const RoutineWait& w) const {
    const Time& t = world_.time();
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Frames:
            return t.frameCount() >= w.frame;
        case RoutineWait::Kind::GameTime:
            return t.time() >= w.until - 1e-6;
        case RoutineWait::Kind::RealTime:
            return t.realtimeSinceStartup() >= w.until - 1e-6;
        case RoutineWait::Kind::Until:
            return w.test(w.target);
        case RoutineWait::Kind::Nested:
            for (const Entry& e : entries_) {
                if (e.id == w.nested) return e.dead || !e.h || e.h.done();
            }
            return true;  // ended and gone
    }
    return true;
}

void RoutineScheduler::Stop(RoutineId id) {
    Kill(id);
    if (!resuming_ && executing_.empty()) Compact();
}

void RoutineScheduler::Kill(RoutineId id) {
    // The chain of nested routines it awaits stops with it.
    while (id != 0) {
        RoutineId next = 0;
        for (auto& e : entries_) {
            if (e.id != id || e.dead) continue;
            e.dead = true;
            maybeDead_ = true;
            if (e.h && e.h.promise().wait.kind == RoutineWait::Kind::Nested)
                next = e.h.promise().wait.nested;
        }
        id = next;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // One that never started a routine has none to stop (and nothing died that a compaction
    // here would find: outside a step or the routine phase every dead entry is gone already).
    if (!owner.hadRoutines_) return;
    // By instance id, not address: identity is never an address.
    const std::int64_t key = owner.InstanceId();
    for (auto& e : entries_) {
        if (e.ownerId == key) Kill(e.id);
    }
    if (!resuming_ && executing_.empty()) Compact();
}

void RoutineScheduler::Resume() {
    resuming_ = true;
    // By index up to the count at the start: routines started during this phase wait for the
    // next one, and nothing is erased before the phase ends.
    const std::size_t n = entries_.size();
    std::exception_ptr error;
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || !e.h) continue;
        if (!e.owner.Get()) {
            e.dead = true;
            maybeDead_ = true;
            continue;
        }
        if (!Ready(e.h.promise().wait)) continue;
        try {
            Step(e.id, e.h);  // may add entries: e is not used after this
        } catch (...) {
            if (!error) error = std::current_exception();
        }
    }
    resuming_ = false;
    Compact();
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Compact() {
    // An owner goes only through StopAll (its destruction), which marks its entries dead; the
    // routine phase looks at every owner anyway. So with nothing marked, there is nothing to do.
    if (!maybeDead_) return;
    maybeDead_ = false;
    // A frame that is running (a routine stopping itself) is destroyed once it has suspended.
    auto running = [this](RoutineId id) {
        return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
    };
    for (auto& e : entries_) {
        if (!e.dead && !e.owner.Get()) e.dead = true;
        if (e.dead && e.h) {
            if (running(e.id)) {
                maybeDead_ = true;  // for a later compaction, once it has suspended
                continue;
            }
            e.h.destroy();
            e.h = nullptr;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.h; });
}

}  // namespace engine
