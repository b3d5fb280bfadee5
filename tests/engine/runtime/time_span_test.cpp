/*
 * Checks a signed 64-bit tick count, 10000 ticks to the millisecond, through construction,
 * conversion from doubles, arithmetic, printing and parsing. Much of the work is at the two ends
 * of the range, where the kind of failure depends on the way in: the constructor throws
 * ArgumentOutOfRangeException, the double factories and the operators throw OverflowException, and
 * TryParse returns an empty result. MessageOf turns a thrown exception into its text, so wording
 * is pinned along with type.
 */
#include "engine/runtime/time_span.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/errors.h"
#include "engine/runtime/overflow_exception.h"

using engine::TimeSpan;

namespace {

// E cannot be deduced, so callers name it. An exception that is neither E nor derived from it
// passes through and fails the test; a normal return gives a marker that equals no expected
// message.
template <class E, class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "<no exception>";
}

}  // namespace

TEST(TimeSpan, ConstructorsAndComponents) {
    const TimeSpan t(1, 2, 3, 4, 5);
    // Folds the parts from days down: 26 hours, 1563 minutes, 93784 seconds, 93784005
    // milliseconds, then ticks. 1LL keeps the product in 64 bits.
    EXPECT_EQ(t.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10000);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    EXPECT_EQ(t.Milliseconds(), 5);
    EXPECT_EQ(TimeSpan(2, 3, 4), TimeSpan(0, 2, 3, 4));
    // Components carry the sign; out-of-range parts carry over.
    const TimeSpan n = TimeSpan::FromHours(-1.5);
    EXPECT_EQ(n.Hours(), -1);
    EXPECT_EQ(n.Minutes(), -30);
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan(1, 30, 0));
    // The Total functions give the whole span as a fraction of one unit, where Days() would give
    // just 1 for these 36 hours.
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(1500 * TimeSpan::TicksPerMillisecond).TotalSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(15).TotalMilliseconds(), 0.0015);
}

TEST(TimeSpan, ConstructorOverflowIsAnArgumentError) {
    EXPECT_EQ(MessageOf<engine::ArgumentOutOfRangeException>(
                  [] { TimeSpan(INT32_MAX, INT32_MAX, 0, 0); }),
              "TimeSpan overflowed because the duration is too long.");
    // The longest span ends in .4775807 seconds, so 477 milliseconds still fit, while 478 would be
    // 4193 ticks too many.
    EXPECT_NO_THROW(TimeSpan(10675199, 2, 48, 5, 477));
    EXPECT_THROW(TimeSpan(10675199, 2, 48, 5, 478), engine::ArgumentOutOfRangeException);
}

TEST(TimeSpan, FromDoubleKeepsTicksAndRejectsNaNAndOverflow) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 1);  // truncated toward zero
    EXPECT_EQ(TimeSpan::FromDays(-1).Ticks(), -TimeSpan::TicksPerDay);
    EXPECT_EQ(TimeSpan::FromMinutes(2).Ticks(), 2 * TimeSpan::TicksPerMinute);
    EXPECT_EQ(TimeSpan::FromTicks(7).Ticks(), 7);
    EXPECT_EQ(MessageOf<engine::ArgumentException>([] { TimeSpan::FromHours(std::nan("")); }),
              "TimeSpan does not accept floating point Not-a-Number values.");
    EXPECT_EQ(MessageOf<engine::OverflowException>([] { TimeSpan::FromDays(1e10); }),
              "TimeSpan overflowed because the duration is too long.");
    EXPECT_THROW(TimeSpan::FromSeconds(INFINITY), engine::OverflowException);
    // As a double, INT64_MAX rounds up to 2^63, one more than a tick count can hold. The
    // conversion at this edge has to yield MaxValue and neither throw nor wrap.
    EXPECT_EQ(TimeSpan::FromMilliseconds(static_cast<double>(INT64_MAX) / 10000),
              TimeSpan::MaxValue);
}

TEST(TimeSpan, ArithmeticAndOverflow) {
    const TimeSpan a(1, 0, 0), b(0, 30, 0);
    EXPECT_EQ(a + b, TimeSpan(1, 30, 0));
    EXPECT_EQ(a - b, TimeSpan(0, 30, 0));
    EXPECT_EQ(-a, TimeSpan(-1, 0, 0));
    EXPECT_EQ((-a).Duration(), a);
    EXPECT_EQ(a * 1.5, TimeSpan(1, 30, 0));
    EXPECT_EQ(a / 4.0, TimeSpan(0, 15, 0));
    EXPECT_DOUBLE_EQ(a / b, 2.0);
    EXPECT_EQ(TimeSpan(5) * 0.5, TimeSpan(2));  // halves to even
    EXPECT_LT(b, a);
    EXPECT_EQ(TimeSpan::Compare(a, b), 1);
    EXPECT_EQ(b.CompareTo(a), -1);
    EXPECT_EQ(a.CompareTo(a), 0);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), engine::OverflowException);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), engine::OverflowException);
    // -2^63 has no positive counterpart in 64 bits, so negation, and Duration below, must throw.
    EXPECT_EQ(MessageOf<engine::OverflowException>([] { (void)-TimeSpan::MinValue; }),
              "Negating the minimum value of a twos complement number is invalid.");
    EXPECT_THROW((void)TimeSpan::MinValue.Duration(), engine::OverflowException);
    EXPECT_THROW((void)(TimeSpan::MaxValue * 2.0), engine::OverflowException);
    EXPECT_THROW((void)(a / 0.0), engine::OverflowException);
    EXPECT_THROW((void)(a * std::nan("")), engine::ArgumentException);
}

TEST(TimeSpan, ConstantText) {
    // Days and fraction are printed only when nonzero, the fraction then with all seven digits. A
    // single leading minus covers the whole value, so the parts after it are magnitudes.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::Zero, "00:00:00"},
        {TimeSpan(1, 2, 3), "01:02:03"},
        {TimeSpan(3, 4, 5, 6, 7), "3.04:05:06.0070000"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(-1, 0, 0), "-01:00:00"},
        {TimeSpan(-TimeSpan::TicksPerDay - 1), "-1.00:00:00.0000001"},
        {TimeSpan::MaxValue, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, "-10675199.02:48:05.4775808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
}

TEST(TimeSpan, TryParseAcceptsTheInvariantGrammar) {
    // A lone number means days and two parts mean hours and minutes. Fraction digits count from
    // the left: .1 is 1000000 ticks.
    const std::pair<const char*, std::int64_t> good[] = {
        {"0", 0},
        {"5", 5 * TimeSpan::TicksPerDay},
        {"  -3  ", -3 * TimeSpan::TicksPerDay},
        {"1:02", TimeSpan(1, 2, 0).Ticks()},
        {"01:02:03", TimeSpan(1, 2, 3).Ticks()},
        {"23:59:59", TimeSpan(23, 59, 59).Ticks()},
        {"3.04:05:06.007", TimeSpan(3, 4, 5, 6, 7).Ticks()},
        {"00:00:00.1", TimeSpan::TicksPerSecond / 10},
        {"00:00:00.0000001", 1},
        {"\t-1.00:00:00.0000001\n", -TimeSpan::TicksPerDay - 1},
        {"10675199.02:48:05.4775807", INT64_MAX},
        {"-10675199.02:48:05.4775808", INT64_MIN},
        {"10675199", 10675199 * TimeSpan::TicksPerDay},
    };
    for (const auto& [text, ticks] : good) {
        const auto parsed = TimeSpan::TryParse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->Ticks(), ticks) << text;
    }
    // The constant text reads back.
    for (const TimeSpan t : {TimeSpan::MaxValue, TimeSpan::MinValue, TimeSpan(-12345678901)}) {
        // The magnitude of MinValue is one above INT64_MAX, so it reads back only if the parser
        // does not need the positive value to fit.
        EXPECT_EQ(TimeSpan::TryParse(t.ToString()), t);
    }
    EXPECT_EQ(TimeSpan::TryParse(u"1:00"), TimeSpan(1, 0, 0));
}

TEST(TimeSpan, TryParseRejectsEverythingElse) {
    // Nothing carries over here, unlike in the constructor: hours stop at 23, minutes and seconds
    // at 59. A day part joined by a dot needs a time after it, so 1.5 fails, and values just past
    // either limit are refused, not clamped.
    const char* bad[] = {
        "",
        " ",
        "-",
        "+1",
        "1.5",
        "1:",
        ":30",
        "24:00",
        "00:60",
        "00:00:60",
        "1:2:3:4",
        "00:00:00.",
        "00:00:00.12345678",
        "1.2:3.4",
        "10675199.02:48:05.4775808",
        "-10675199.02:48:05.4775809",
        "10675200",
        "99999999999999999999",
        "123:00",
        "1:002",
        "1 :00",
        "1.:00",
        "1,5",
        "x",
        "1:00 x",
        "1d",
        "0x10",
        "1:00:00.5e3",
    };
    for (const char* text : bad) EXPECT_FALSE(TimeSpan::TryParse(text).has_value()) << text;
}
