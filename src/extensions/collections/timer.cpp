/*
 * Counts down a float time that decides expiry, while a rounded-up copy in an observed value
 * drives the per-second event. Update moves both and then checks for expiry. Once the timer is
 * done, Update does nothing until Reset clears that state.
 */
#include "extensions/collections/timer.h"

#include <climits>
#include <cmath>

#include "engine/errors.h"

namespace Extensions {

namespace {

// Rounds up to a whole number, saturating instead of overflowing (not-a-number gives 0).
int CeilToInt(float value) {
    if (std::isnan(value)) return 0;
    const double up = std::ceil(static_cast<double>(value));
    if (up >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (up <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(up);
}

}  // namespace

Timer::Timer() {
    timeInSeconds.OnValueChange.Add([this] { OnSecondsChanged.Invoke(); }, this);
    Reset(0.0f);
}

void Timer::Reset(float startTime) {
    // Written as a negation so that not-a-number is refused too.
    if (!(startTime >= 0.0f)) {
        throw engine::ArgumentException("Starting time must be non-negative", "startTime");
    }
    time = startTime;
    timeInSeconds.SetValue(CeilToInt(startTime));
    isDone = false;
}

void Timer::Update(float deltaTime) {
    if (isPaused || isDone) return;
    time -= deltaTime;
    timeInSeconds.SetValue(CeilToInt(time));
    if (time <= 0.0f) Expire();
}

void Timer::AddTime(float timeIncrement) {
    time += timeIncrement;
    if (time <= 0.0f) Expire();
}

void Timer::CheckIfClockExpired() {
    if (time <= 0.0f) Expire();
}

void Timer::Expire() {
    time = 0.0f;
    // Set before the listeners run, so a listener that calls Reset keeps its restarted state.
    isDone = true;
    OnTimerExpired.Invoke();
}

}  // namespace Extensions
