#pragma once
// The start buttons: each frame the ball's row goes to the animator's integer "CurrentRow"; the
// animator's transitions take the buttons off the screen as the ball goes down.
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "gameplay/player.h"

class InitialButtons : public engine::ComponentOf<InitialButtons> {
  public:
    // Settings.
    engine::Handle<Player> ball;

    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void Update() override;
};
