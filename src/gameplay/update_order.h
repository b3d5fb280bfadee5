#pragma once
// Where the order of the game's Update calls matters, declared in one place: lower keys run
// first; components without a key (0) keep their creation order after these.
namespace GameUpdateOrder {

// The swipe turns this frame's touch into a speed before the level generator moves the rows by
// it, so rows move in the frame of the drag.
inline constexpr int kSwipe = -100;

}  // namespace GameUpdateOrder
