#pragma once
// The countdown played whenever a level is laid out: Show fires the animator's trigger "Show";
// the animation holds the 3, 2, 1 and its length.
#include "engine/animation/animator.h"
#include "engine/core/component.h"

class CountdownGroup : public engine::ComponentOf<CountdownGroup> {
  public:
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    // Fetches the animator first if the creation step has not run yet.
    void Show();
};
