/*
 * Checks the date helpers with fixed calendar dates: range tests, working-day logic and conversion
 * to and from Unix time. Each input is built as a DateTime or a plain number, passed through a
 * helper and compared with a hand-worked result. The kind of a DateTime matters throughout:
 * comparisons and conversions to Unix time disregard it, the workday step carries it over, and
 * conversions from Unix time set Utc. The tests share no state, so their order is free.
 */
#include "extensions/numbers/date_time_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/errors.h"
#include "engine/runtime/time_span.h"

namespace D = Extensions::DateTimeExtensions;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

TEST(DateTimeExtensions, InRangeComparesRawTicksWhateverTheKind) {
    DateTime start(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime end(2024, 3, 31, 0, 0, 0, DateTimeKind::Local);
    EXPECT_TRUE(D::InRange(DateTime(2024, 3, 15), start, end));
    EXPECT_TRUE(D::InRange(start, start, end));
    // Both bounds are inclusive, so the end's own ticks pass even under another kind, while one
    // tick more falls outside.
    EXPECT_TRUE(D::InRange(DateTime(end.Ticks(), DateTimeKind::Utc), start, end));
    EXPECT_FALSE(D::InRange(DateTime(end.Ticks() + 1), start, end));
    EXPECT_FALSE(D::InRange(DateTime(2024, 3, 15), end, start));  // not order-insensitive
}

TEST(DateTimeExtensions, WorkingDaysAndWeekends) {
    // 4 March 2024 is a Monday.
    struct {
        int day;
        bool working;
        // Day of March expected back. A working day maps to itself, so 8 stays 8, while 9 and 10
        // both move to Monday 11.
        int nextWorkday;
    } week[] = {
        {4, true, 4}, {5, true, 5},   {6, true, 6},    {7, true, 7},
        {8, true, 8}, {9, false, 11}, {10, false, 11},
    };
    for (const auto& c : week) {
        // A time other than midnight shows that moving the date keeps the time of day.
        DateTime dt(2024, 3, c.day, 15, 30, 5, DateTimeKind::Local);
        EXPECT_EQ(D::IsWorkingDay(dt), c.working) << c.day;
        EXPECT_EQ(D::IsWeekend(dt), !c.working) << c.day;
        DateTime next = D::NextWorkday(dt);
        // The expected value carries no kind yet must equal a Local one, so the kind needs its own
        // check below.
        EXPECT_EQ(next, DateTime(2024, 3, c.nextWorkday, 15, 30, 5)) << c.day;
        EXPECT_EQ(next.Kind(), DateTimeKind::Local);
    }
    EXPECT_EQ(DateTime(2024, 3, 9).DayOfWeek(), DayOfWeek::Saturday);
    // Across a month's end: Saturday 30 November 2024 gives Monday 2 December.
    EXPECT_EQ(D::NextWorkday(DateTime(2024, 11, 30)), DateTime(2024, 12, 2));
}

TEST(DateTimeExtensions, FromUnixTimeIsUtc) {
    DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime ms = D::ToDateTimeFromUnixMilliseconds(1500);
    // A millisecond is 10,000 ticks, so 1500 ms is 15,000,000 ticks.
    EXPECT_EQ(ms - epoch, TimeSpan(15'000'000));
    EXPECT_EQ(ms.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(D::ToDateTimeFromUnixSeconds(90), DateTime(1970, 1, 1, 0, 1, 30));
    EXPECT_EQ(D::ToDateTimeFromUnixSeconds(-86400), DateTime(1969, 12, 31));
    EXPECT_EQ(D::ToDateTimeFromUnixSeconds(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(D::ToDateTimeFromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // This many seconds cannot be expressed in 64-bit ticks; the call must throw rather than
    // return a wrapped date.
    EXPECT_THROW(D::ToDateTimeFromUnixSeconds(INT64_MAX), engine::ArgumentOutOfRangeException);
    // One millisecond before DateTime::MinValue, which lies 62,135,596,800 seconds before the
    // epoch.
    EXPECT_THROW(D::ToDateTimeFromUnixMilliseconds(-62'135'596'800'001),
                 engine::ArgumentOutOfRangeException);
}

TEST(DateTimeExtensions, ToUnixTimeRoundsHalvesToEvenAndIgnoresTheKind) {
    EXPECT_EQ(D::ToUnixSeconds(DateTime(1970, 1, 1, 0, 1, 30)), 90);
    EXPECT_EQ(D::ToUnixSeconds(DateTime(1970, 1, 1, 0, 1, 30, DateTimeKind::Local)), 90);
    EXPECT_EQ(D::ToUnixMilliseconds(DateTime(1970, 1, 1, 0, 1, 30, 250)), 90'250);
    struct {
        std::int64_t ticksAfterEpoch;
        std::int64_t seconds, milliseconds;
    } cases[] = {
        {15'000'000, 2, 1500},  // 1.5 s rounds to 2
        {25'000'000, 2, 2500},  // 2.5 s rounds to 2
        {15'001, 0, 2},         // 1.5001 ms
        {5'000, 0, 0},          // 0.5 ms rounds to 0
        {15'000, 0, 2},         // 1.5 ms rounds to 2
        {-15'000'000, -2, -1500},
        {-5'000'001, -1, -500},
    };
    for (const auto& c : cases) {
        // Building from raw ticks places values exactly on a half or one tick past it: -5,000,001
        // ticks is just beyond -0.5 s, so it gives -1 and not 0.
        DateTime date(DateTime::UnixEpochTicks + c.ticksAfterEpoch);
        EXPECT_EQ(D::ToUnixSeconds(date), c.seconds) << c.ticksAfterEpoch;
        EXPECT_EQ(D::ToUnixMilliseconds(date), c.milliseconds) << c.ticksAfterEpoch;
    }
    EXPECT_EQ(D::ToUnixSeconds(D::ToDateTimeFromUnixSeconds(1'700'000'000)), 1'700'000'000);
    EXPECT_EQ(D::ToUnixSeconds(DateTime::MinValue), -62'135'596'800);
    // MaxValue is one tick short of the year 10000, so rounding carries it up to that year's first
    // millisecond.
    EXPECT_EQ(D::ToUnixMilliseconds(DateTime::MaxValue), 253'402'300'800'000);
}

}  // namespace
