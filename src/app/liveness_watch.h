#pragma once
// A guard that play always leads on: while the ball is in play (alive, not yet on the goal,
// time running and no full-screen ad holding the game) its height must change or one of its
// events happen within a bounded number of frames. A ball held still for longer is stuck for
// good: the player could only quit. Watches from outside the scene, like the run's recorder, and
// follows the ball across scene loads. Call Observe after every frame.
#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/world.h"

class Player;

namespace rowfall {

class LivenessWatch {
  public:
    // Ten seconds of play at 60 frames a second: a bounce lasts well under one.
    static constexpr std::int64_t kDefaultBound = 600;

    explicit LivenessWatch(std::int64_t boundFrames = kDefaultBound) : bound_(boundFrames) {}
    ~LivenessWatch();
    LivenessWatch(const LivenessWatch&) = delete;
    LivenessWatch& operator=(const LivenessWatch&) = delete;

    // frame: the number of the frame just run, for the report. False once play has stalled.
    bool Observe(engine::World& world, std::int64_t frame);
    bool Stalled() const { return stalled_; }
    // "level 43, frame 1059412: the ball has stayed at height -149.72 for 600 frames of play
    // with no game event" (empty while play leads on).
    std::string Report() const;

  private:
    void Attach(Player& player);
    void Detach();

    std::int64_t bound_;
    engine::Handle<Player> player_;
    bool event_ = false;  // an event of the ball since the last frame
    bool hasHeight_ = false;
    float height_ = 0;
    int level_ = -1;
    std::int64_t still_ = 0;  // frames of play in a row with neither
    bool stalled_ = false;
    std::int64_t stalledFrame_ = 0;
};

}  // namespace rowfall
