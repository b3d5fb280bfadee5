#pragma once
// The built-in player for --autoplay. It plays through the real input path: each frame it decides
// what its one finger does (down, move, up, or nothing), and the caller hands that to the backend
// as a touch. It reads the shaft the way a player looks at the screen: the row below the ball,
// which slot is a hole, which is black and which is deadly.
#include "engine/math/vector.h"
#include "engine/scene/world.h"

class LevelGenerator;
class Player;
class SwipeManager;

namespace rowfall {

class AutoPlayer {
  public:
    enum class Action { None, Down, Move, Up };
    struct Finger {
        Action action = Action::None;
        engine::Vector2 position;  // screen pixels, origin bottom-left
    };

    AutoPlayer() = default;
    // A reckless player steers onto deadly blocks: a death on purpose, for demos and tests of
    // what follows one.
    explicit AutoPlayer(bool reckless) : reckless_(reckless) {}

    // The finger for the coming frame.
    Finger Think(engine::World& world);

    // The sideways shift of the rows (world units, -15..15) that brings the best slot of the row
    // below the ball under it; 0 when nothing needs to move. Public for tests.
    static float PlanShift(const Player& player, const LevelGenerator& generator,
                           bool reckless = false);

  private:
    // The scene's parts, found once and again only after a scene load replaced them.
    bool Find(engine::World& world);
    engine::Handle<Player> player_;
    engine::Handle<LevelGenerator> generator_;
    engine::Handle<SwipeManager> swipe_;
    bool reckless_ = false;
    bool down_ = false;
    engine::Vector2 position_;
};

}  // namespace rowfall
