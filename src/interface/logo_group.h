#pragma once
// The logo shown on the first start of the game scene in a process. The game stops time before
// Show; a tap on the logo restores the time scale and takes the logo out. Its animations run on
// real time.
#include "engine/animation/animator.h"
#include "engine/core/component.h"

class LogoGroup : public engine::ComponentOf<LogoGroup> {
  public:
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    // "Shown" true; fetches the animator first if the creation step has not run yet.
    void Show();
    // Bound to the logo's tap area: the time scale 1, then "Shown" false.
    void OnTap();
};
