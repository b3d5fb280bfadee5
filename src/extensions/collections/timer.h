#pragma once
// A countdown of seconds that its owner advances once per frame with the frame's duration (game
// time or real time, as the owner chooses: the timer keeps no clock of its own). It can be paused,
// reset and extended, tells listeners when the whole-second count changes and, once, when it runs
// out. A new timer is paused, at 0 and not done.
#include "engine/event.h"
#include "extensions/observed_data/observed_value.h"

namespace Extensions {

class Timer {
  public:
    Timer();
    // Listeners hold this timer's address, so it stays where it was made.
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Seconds left; 0 once expired.
    float Time() const { return time; }
    // Seconds left rounded up, as of the last Update or Reset (it may read -1 after a frame that
    // overshot 0 by more than a second, since expiry does not touch it).
    int TimeInSeconds() const { return timeInSeconds.Value(); }
    bool IsDone() const { return isDone; }
    bool IsPaused() const { return isPaused; }

    // Starts over at startTime seconds (raising OnSecondsChanged when the whole seconds change)
    // and clears IsDone; leaves IsPaused as it is. A negative (or not-a-number) startTime fails
    // with the argument error "Starting time must be non-negative" and changes nothing.
    void Reset(float startTime);
    // Counts down by deltaTime seconds unless paused or done; raises OnSecondsChanged when the
    // whole seconds change, then expires when no time is left.
    void Update(float deltaTime);
    // Adds (or, when negative, takes away) time; expires at once when none is left. The whole
    // seconds follow at the next Update, and a done timer stays done.
    void AddTime(float timeIncrement);
    void Pause() { isPaused = true; }
    void Unpause() { isPaused = false; }
    // Expires the timer when no time is left.
    void CheckIfClockExpired();

    engine::Event<> OnTimerExpired;
    engine::Event<> OnSecondsChanged;

  private:
    void Expire();

    float time = 0.0f;
    ObservedValue<int> timeInSeconds{0};
    bool isDone = false;
    bool isPaused = true;
};

}  // namespace Extensions
