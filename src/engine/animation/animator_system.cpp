#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr std::uint32_t kHole = 0xffffffffu;
}

void AnimatorSystem::Add(Animator& a) {
    if (a.systemSlot_ != Animator::kNoSlot) return;
    a.systemSlot_ = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({Handle<Animator>(a), true});
    run_.push_back(a.systemSlot_);  // the largest slot: run_ stays sorted
}

void AnimatorSystem::Remove(Animator& a) {
    if (a.systemSlot_ == Animator::kNoSlot) return;
    Slot& s = slots_[a.systemSlot_];
    s.animator = nullptr;
    s.running = false;  // its run_ entry is skipped and dropped
    a.systemSlot_ = Animator::kNoSlot;
    holes_ = true;
    ++removed_;
    if (cursor_ == kNoCursor) Compact();
}

void AnimatorSystem::Wake(Animator& a) {
    if (a.systemSlot_ == Animator::kNoSlot) return;
    Slot& s = slots_[a.systemSlot_];
    if (s.running) return;
    s.running = true;
    // Into its place by slot, so that animators advance in the order added, woken or not; a
    // place before the one being advanced now moves that one along.
    auto at = std::lower_bound(run_.begin(), run_.end(), a.systemSlot_);
    auto index = static_cast<std::size_t>(at - run_.begin());
    run_.insert(at, a.systemSlot_);
    if (cursor_ != kNoCursor && index <= cursor_) ++cursor_;
}

std::vector<Animator*> AnimatorSystem::animators() const {
    std::vector<Animator*> out;
    for (const Slot& s : slots_) {
        if (Animator* a = s.animator.Get()) out.push_back(a);
    }
    return out;
}

std::size_t AnimatorSystem::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(run_.begin(), run_.end(),
                      [this](std::uint32_t i) { return i != kHole && slots_[i].running; }));
}

void AnimatorSystem::LateFrame(World& world) {
    const Time& time = world.time();
    // By index: animations may activate, deactivate or destroy objects, and wake animators.
    for (cursor_ = 0; cursor_ < run_.size(); ++cursor_) {
        const std::uint32_t slot = run_[cursor_];
        if (slot == kHole) continue;
        if (!slots_[slot].running) {
            run_[cursor_] = kHole;
            holes_ = true;
            continue;
        }
        Animator* a = slots_[slot].animator.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime()
                                                                     : time.deltaTime());
        // Still the one it was, and with nothing left to do until asked: it rests.
        if (cursor_ < run_.size() && run_[cursor_] == slot && slots_[slot].animator.Get() == a &&
            a->Resting()) {
            slots_[slot].running = false;
            run_[cursor_] = kHole;
            holes_ = true;
        }
    }
    cursor_ = kNoCursor;
    Compact();
}

void AnimatorSystem::Compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase_if(run_, [this](std::uint32_t i) { return i == kHole || !slots_[i].running; });
    // Once most slots are free, renumber the rest in order: slot numbers keep the order of
    // adding, and the lists stay as long as the animators that exist.
    if (removed_ * 2 < slots_.size() + 16) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < slots_.size(); ++r) {
        Animator* a = slots_[r].animator.Get();
        if (!a) continue;
        a->systemSlot_ = static_cast<std::uint32_t>(w);
        slots_[w++] = std::move(slots_[r]);
    }
    slots_.resize(w);
    removed_ = 0;
    run_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].running) run_.push_back(i);
    }
}

}  // namespace engine
