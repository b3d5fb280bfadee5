#pragma once
// Gives a UI graphic the ball's colour, as it is now: the colour hint's picture shows the block
// the ball has bounced on turning into the level's deadly colour.
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "gameplay/player.h"

namespace assembly {

class BallColourTint : public engine::ComponentOf<BallColourTint> {
  public:
    // Settings.
    engine::Handle<Player> ball;
    engine::Handle<engine::Graphic> graphic;  // none: the graphic on this object
    float alpha = 1;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace assembly
