#pragma once
// What a replay window shows over the game: a "REPLAY" mark with the speed and the frame, and
// the recorded fingers as a fading trail of dots. It draws through the world's screen overlay,
// which is no scene object: the replayed game never sees it.
#include <cstdint>
#include <deque>

#include "engine/core/world.h"
#include "engine/input/input_frame.h"
#include "engine/math/vector.h"

namespace rowfall {

class ReplayOverlay {
  public:
    explicit ReplayOverlay(engine::World& world);
    ~ReplayOverlay();
    ReplayOverlay(const ReplayOverlay&) = delete;
    ReplayOverlay& operator=(const ReplayOverlay&) = delete;

    // The mark for the coming frames.
    void Show(int speed, bool paused, std::int64_t frame, std::int64_t frames);
    // After every frame: where the recorded fingers were.
    void Follow(engine::World& world, const engine::InputFrame& input);

  private:
    void Rebuild();

    engine::World& world_;
    struct Dot {
        engine::Vector2 at;  // screen pixels, origin bottom-left
        std::int64_t frame;
    };
    std::deque<Dot> trail_;
    std::int64_t now_ = 0;
    int speed_ = 1;
    bool paused_ = false;
    std::int64_t frame_ = 0, frames_ = 0;
};

}  // namespace rowfall
