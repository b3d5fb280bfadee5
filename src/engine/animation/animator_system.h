#pragma once
// Advances every enabled animator on an active object once per frame, after the routines and
// before drawing, by game time or real time as each animator's update mode says.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/system.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
  public:
    // Both cost O(1): a level lays out and destroys thousands of animators at once.
    void Add(Animator& a);
    void Remove(Animator& a);
    std::vector<Animator*> animators() const;
    void LateFrame(World& world) override;

  private:
    // In the order added; a removed animator leaves an empty handle until the next frame
    // compacts the list, so removing keeps the order of the others.
    std::vector<Handle<Animator>> animators_;
    std::unordered_map<std::int64_t, std::size_t> slots_;  // instance id -> index in animators_
    std::size_t removed_ = 0;
};

}  // namespace engine
