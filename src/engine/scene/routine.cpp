#include "engine/scene/routine.h"

#include <algorithm>

#include "engine/scene/routine_scheduler.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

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
        pp.wait = RoutineWait{RoutineWait::Kind::Until, 0, 0, [] { return false; }, {}, 0};
        return true;
    }
    std::shared_ptr<bool> done = child.promise().done;
    RoutineId id = pp.scheduler->Start(*owner, child);
    if (*done) return false;  // finished in its first step: carry on at once
    pp.wait = RoutineWait{RoutineWait::Kind::Nested, 0, 0, {}, done, id};
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Frames, ClockOf(h).frameCount() + 1, 0, {}, {}, 0};
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Frames, ClockOf(h).frameCount() + count, 0, {}, {}, 0};
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::GameTime, 0, ClockOf(h).time() + seconds, {}, {}, 0};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {
        RoutineWait::Kind::RealTime, 0, ClockOf(h).realtimeSinceStartup() + seconds, {}, {}, 0};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Until, 0, 0, predicate, {}, 0};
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
            return w.predicate();
        case RoutineWait::Kind::Nested:
            return *w.nestedDone;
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
            if (e.h && e.h.promise().wait.kind == RoutineWait::Kind::Nested)
                next = e.h.promise().wait.nested;
        }
        id = next;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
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
    // A frame that is running (a routine stopping itself) is destroyed once it has suspended.
    auto running = [this](RoutineId id) {
        return std::find(executing_.begin(), executing_.end(), id) != executing_.end();
    };
    for (auto& e : entries_) {
        if (!e.dead && !e.owner.Get()) e.dead = true;
        if (e.dead && e.h && !running(e.id)) {
            e.h.destroy();
            e.h = nullptr;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.h; });
}

}  // namespace engine
