#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace engine {

void AnimatorSystem::Add(Animator& a) {
    if (!slots_.emplace(a.InstanceId(), animators_.size()).second) return;
    animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
    auto found = slots_.find(a.InstanceId());
    if (found == slots_.end()) return;
    animators_[found->second] = Handle<Animator>();
    slots_.erase(found);
    ++removed_;
}

std::vector<Animator*> AnimatorSystem::animators() const {
    std::vector<Animator*> out;
    for (const auto& h : animators_) {
        if (Animator* a = h.Get()) out.push_back(a);
    }
    return out;
}

void AnimatorSystem::LateFrame(World& world) {
    const Time& time = world.time();
    if (removed_ > 0) {
        // Compact once per frame, keeping the order; the slots of those that stay move with them.
        std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
        slots_.clear();
        for (std::size_t i = 0; i < animators_.size(); ++i)
            slots_.emplace(animators_[i].Get()->InstanceId(), i);
        removed_ = 0;
    }
    // A snapshot of handles: animations may activate, deactivate or destroy objects.
    auto snapshot = animators_;
    for (const auto& h : snapshot) {
        Animator* a = h.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime()
                                                                     : time.deltaTime());
    }
}

}  // namespace engine
