#pragma once
// The start buttons: each frame the ball's row goes to the animator's integer "CurrentRow"; the
// animator's transitions take the buttons off the screen as the ball goes down.
#include <functional>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

class InitialButtons : public engine::ComponentOf<InitialButtons> {
  public:
    // Settings. The row the ball is over, none while there is no ball; the scene wires it to the
    // ball, so the interface needs no knowledge of gameplay types.
    std::function<std::optional<int>()> currentRow;

    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void Update() override;
};
