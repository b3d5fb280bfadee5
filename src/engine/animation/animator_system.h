#pragma once
// Advances every enabled animator on an active object once per frame, after the routines and
// before drawing, by game time or real time as each animator's update mode says.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/system.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
  public:
    void Add(Animator& a);
    void Remove(Animator& a);
    std::vector<Animator*> animators() const;
    void LateFrame(World& world) override;

  private:
    std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
