#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace engine {

void AnimatorSystem::Add(Animator& a) {
    for (const auto& h : animators_) {
        if (h.Get() == &a) return;
    }
    animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
    std::erase_if(animators_, [&a](const Handle<Animator>& h) { return !h || h.Get() == &a; });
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
