/*
 * Checks a countdown timer that is driven by Update with the frame's length and reports through
 * two events. Reset sets the time and clears the done state, Unpause lets updates count, and
 * reaching zero marks the timer done and raises the expiry event once. Whole seconds are kept
 * apart from the exact time, rounded up, and announced only when they change during the countdown.
 */
#include "extensions/collections/timer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/errors.h"

namespace {

using Extensions::Timer;

// Counts every event and notes the whole seconds each OnSecondsChanged saw.
struct Counter {
    int expired = 0;
    std::vector<int> seconds;
    // Both callbacks capture this, and one also the timer by reference, so a Counter must not be
    // copied or moved while its timer can still raise events.
    explicit Counter(Timer& timer) {
        timer.OnTimerExpired.Add([this] { ++expired; });
        timer.OnSecondsChanged.Add([this, &timer] { seconds.push_back(timer.TimeInSeconds()); });
    }
};

TEST(Timer, ANewTimerIsPausedAtZeroAndIgnoresUpdates) {
    Timer timer;
    Counter counter(timer);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_FALSE(timer.IsDone());
    EXPECT_EQ(timer.Time(), 0.0f);
    timer.Update(1.0f);
    EXPECT_EQ(timer.Time(), 0.0f);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_EQ(counter.expired, 0);
    EXPECT_TRUE(counter.seconds.empty());
}

TEST(Timer, CountsDownThreeSecondsInHalfSecondFrames) {
    Timer timer;
    Counter counter(timer);
    timer.Reset(3.0f);
    // Reset announces the seconds itself, even while the timer is paused.
    EXPECT_EQ(counter.seconds, std::vector<int>{3});
    timer.Unpause();

    // Each step holds the time after the frame and everything the events have reported so far. At
    // 2.5 the seconds still round up to 3, so nothing is added; at 2.0 they become 2. Half seconds
    // are exact in binary, so the floats can be compared for equality.
    struct Step {
        float time;
        std::vector<int> seconds;
        int expired;
    } steps[] = {
        {2.5f, {3}, 0},       {2.0f, {3, 2}, 0},    {1.5f, {3, 2}, 0},
        {1.0f, {3, 2, 1}, 0}, {0.5f, {3, 2, 1}, 0}, {0.0f, {3, 2, 1, 0}, 1},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        timer.Update(0.5f);
        EXPECT_EQ(timer.Time(), steps[i].time) << "frame " << i + 1;
        EXPECT_EQ(counter.seconds, steps[i].seconds) << "frame " << i + 1;
        EXPECT_EQ(counter.expired, steps[i].expired) << "frame " << i + 1;
    }
    EXPECT_TRUE(timer.IsDone());
    timer.Update(0.5f);
    timer.Update(5.0f);
    EXPECT_EQ(timer.Time(), 0.0f);
    EXPECT_EQ(counter.expired, 1);
    EXPECT_EQ(counter.seconds.size(), 4u);
}

TEST(Timer, WholeSecondsRoundUp) {
    struct Case {
        float start;
        int seconds;
    } cases[] = {{2.5f, 3}, {2.3f, 3}, {0.2f, 1}, {3.0f, 3}, {0.0f, 0}};
    for (const auto& c : cases) {
        Timer timer;
        timer.Reset(c.start);
        EXPECT_EQ(timer.TimeInSeconds(), c.seconds) << c.start;
        EXPECT_EQ(timer.Time(), c.start);
    }
}

TEST(Timer, AnOvershootingFrameLeavesNegativeWholeSeconds) {
    Timer timer;
    timer.Reset(0.5f);
    timer.Unpause();
    timer.Update(2.0f);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(timer.Time(), 0.0f);
    // The time is clamped to 0, but the whole seconds come from the value before that: 0.5 - 2.0 =
    // -1.5, which rounds up to -1.
    EXPECT_EQ(timer.TimeInSeconds(), -1);
}

TEST(Timer, AddingTimeExtendsOrExpires) {
    Timer timer;
    Counter counter(timer);
    timer.Reset(3.0f);
    timer.Unpause();
    timer.AddTime(2.0f);
    EXPECT_EQ(timer.Time(), 5.0f);
    EXPECT_EQ(timer.TimeInSeconds(), 3);  // follows at the next update
    timer.Update(0.5f);
    EXPECT_EQ(timer.TimeInSeconds(), 5);

    // 4.5 - 10 falls below zero, so the timer expires inside AddTime, without waiting for an
    // update.
    timer.AddTime(-10.0f);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(timer.Time(), 0.0f);
    EXPECT_EQ(counter.expired, 1);

    timer.AddTime(4.0f);  // a done timer stays done
    EXPECT_TRUE(timer.IsDone());
    // The added 4 seconds are stored, but a done timer no longer counts down, so they remain until
    // Reset.
    timer.Update(1.0f);
    EXPECT_EQ(timer.Time(), 4.0f);

    timer.Reset(1.0f);
    EXPECT_FALSE(timer.IsDone());
    EXPECT_FALSE(timer.IsPaused());  // Reset leaves pausing alone
}

TEST(Timer, PauseStopsTheCountdown) {
    Timer timer;
    timer.Reset(2.0f);
    timer.Unpause();
    timer.Update(0.5f);
    timer.Pause();
    timer.Update(0.5f);
    EXPECT_EQ(timer.Time(), 1.5f);
    timer.Unpause();
    timer.Update(0.5f);
    // The half second spent paused is not made up later: 1.5 - 0.5 = 1.0.
    EXPECT_EQ(timer.Time(), 1.0f);
}

TEST(Timer, CheckingTheClockExpiresOnlyWithoutTimeLeft) {
    Timer timer;
    Counter counter(timer);
    timer.Reset(1.0f);
    // The timer is still paused here, so the explicit check works without Unpause or Update.
    timer.CheckIfClockExpired();
    EXPECT_FALSE(timer.IsDone());
    timer.Reset(0.0f);
    timer.CheckIfClockExpired();
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(counter.expired, 1);
}

TEST(Timer, NegativeStartTimeFailsAndChangesNothing) {
    Timer timer;
    timer.Reset(2.0f);
    // -0.001 would round up to zero seconds, so the raw time must be tested; NaN needs a guard
    // that does not rely on startTime < 0.
    for (float bad : {-1.0f, -0.001f, std::numeric_limits<float>::quiet_NaN()}) {
        try {
            timer.Reset(bad);
            FAIL() << "expected the argument error for " << bad;
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Starting time must be non-negative");
            EXPECT_EQ(e.ParamName(), "startTime");
        }
        // The old values survive because the argument is checked before anything is stored.
        EXPECT_EQ(timer.Time(), 2.0f);
        EXPECT_EQ(timer.TimeInSeconds(), 2);
    }
}

}  // namespace
