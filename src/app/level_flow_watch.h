#pragma once
// The level flow of a run, seen from outside the scene: the ball of each scene as it appears, the
// completions the gameplay manager reports, and the continues (rewards earned through "Retry").
// Every reload rebuilds the scene; a watch outside it finds the new objects after each frame, so
// what is counted over a run survives the reloads. The event log and the run's record each
// watch through one.
#include <cstdint>
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/world.h"

class GameplayManager;
class Player;
namespace TesselEntity {
class AdsManager;
}

namespace rowfall {

class LevelFlowWatch {
  public:
    // Every handler it adds is bound to owner, as are those the owner adds to the ball, so that
    // Stop takes them all away.
    explicit LevelFlowWatch(const void* owner) : owner_(owner) {}
    ~LevelFlowWatch() { Stop(); }
    LevelFlowWatch(const LevelFlowWatch&) = delete;
    LevelFlowWatch& operator=(const LevelFlowWatch&) = delete;

    // Each new ball, as it is found (before the manager and the ads are looked for).
    std::function<void(Player&)> onBall;
    // A reward for "Retry", as the ads manager raises it.
    std::function<void()> onContinue;

    // Looks for what it does not watch yet, in this order: a new ball, the gameplay manager, the
    // ads manager. Call after every frame.
    void Observe(engine::World& world);
    // Whether the manager reported a completed level since the last call.
    bool TakeCompleted();
    // Stops listening to the ball, the manager and the ads manager.
    void Stop();

    // A new ball is a new scene: the level restarted, unless the level moved on as well.
    // framesInLevel counts the frame observed now; level is the one being played until now.
    static bool IsRestart(std::int64_t framesInLevel, int level);

  private:
    const void* owner_;
    engine::Handle<Player> ball_;
    engine::Handle<GameplayManager> manager_;
    engine::Handle<TesselEntity::AdsManager> ads_;
    bool completed_ = false;
};

}  // namespace rowfall
