/*
 * Checks dates held as a count of 100 ns ticks plus a kind: building them, reading fields back,
 * arithmetic, zone conversion, the clock and parsing. Equality looks at the ticks alone, so
 * wherever the kind matters a test asks for Kind() separately. ErrorOf turns an exception into a
 * pair of message and parameter name, which lets failures be compared like ordinary values. The
 * local zone and the clock are shared by the whole process, so tests that change them run under
 * the DateTimeZoned fixture, which puts them back.
 */
#include "engine/runtime/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/errors.h"
#include "engine/runtime/culture.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

// E is named by the caller and F is deduced. Only E and types derived from it are caught, so a
// wrong exception type escapes and fails the test. A call that does not throw returns a marker
// that matches none of the expected pairs.
template <class E, class F>
std::pair<std::string, std::string> ErrorOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return {e.Message(), e.ParamName()};
    }
    return {"<no exception>", ""};
}

// 86,400 seconds of 10,000,000 ticks each, or 864,000,000,000 ticks.
constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;

// Restores the system clock and time zone after each test that replaces them.
class DateTimeZoned : public ::testing::Test {
  protected:
    // Berlin is one hour ahead of UTC in winter and two in summer, which lets the tests tell a
    // fixed offset from one looked up by date. The clock is left alone here; a test that needs a
    // fixed time sets it itself.
    void SetUp() override { DateTime::SetLocalTimeZone("Europe/Berlin"); }
    void TearDown() override {
        DateTime::SetLocalTimeZone("");
        DateTime::SetClock(nullptr);
    }
};

}  // namespace

TEST(DateTime, FieldsOfAKnownDate) {
    const DateTime d(2024, 2, 29, 13, 45, 30, 123);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 123);
    EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 45, 30, 123));
    EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
    // The two sides come from different sources, the calendar code and a constant, so this ties
    // the constant to the calendar.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // 999 ms leaves 9,999 ticks before the next second, so the last representable tick is the very
    // end of the year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
    // An ordinary year ends on day 365. The year 2000 divides by 400, so it is a leap year and
    // ends on day 366.
    EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::UnixEpoch.Kind(), DateTimeKind::Utc);
}

TEST(DateTime, CalendarAgreesWithItselfOverEightHundredYears) {
    // Every day of two 400-year cycles: fields rebuild the same ticks, weekdays advance by one.
    const std::int64_t start = DateTime(1601, 1, 1).Ticks();
    // The comparison modulo 7 below relies on the weekday values running from 0 to 6 in calendar
    // order.
    int expectedWeekday = static_cast<int>(DateTime(1601, 1, 1).DayOfWeek());
    // Starting at the year before the first one makes the first pass look like a change of year,
    // so the day counter is set up by the same path as every later January 1.
    int lastYear = 1600, expectedDayOfYear = 0;
    for (std::int64_t n = 0; n < 146097 * 2; ++n) {
        const DateTime d(start + n * kTicksPerDay);
        // The reset to 0 must come before the increment below, so that January 1 counts as day 1.
        if (d.Year() != lastYear) {
            lastYear = d.Year();
            expectedDayOfYear = 0;
        }
        ++expectedDayOfYear;
        // ASSERT rather than EXPECT: one calendar error would otherwise be reported for a large
        // part of the 292,194 days.
        ASSERT_EQ(DateTime(d.Year(), d.Month(), d.Day()), d) << n;
        ASSERT_EQ(static_cast<int>(d.DayOfWeek()), expectedWeekday % 7) << n;
        ASSERT_EQ(d.DayOfYear(), expectedDayOfYear) << n;
        ++expectedWeekday;
    }
}

TEST(DateTime, ConstructorErrors) {
    using AOOR = engine::ArgumentOutOfRangeException;
    // The parameter name is empty because the three values are judged together: day 29 is wrong
    // only in combination with February 2023.
    const std::pair<std::string, std::string> badDate{
        "Year, Month, and Day parameters describe an un-representable DateTime.", ""};
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 2, 29); }), badDate);
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 13, 1); }), badDate);
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(0, 1, 1); }), badDate);
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(10000, 1, 1); }), badDate);
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 1, 0); }), badDate);
    // The date part is valid in these calls, so only the time can be refused. Hour 24 is not taken
    // as midnight of the next day, and second 60 would fail in the same way as minute 60.
    const std::pair<std::string, std::string> badTime{
        "Hour, Minute, and Second parameters describe an un-representable DateTime.", ""};
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 1, 1, 24, 0, 0); }), badTime);
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 1, 1, 0, 60, 0); }), badTime);
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 1, 1, 0, 0, -1); }), badTime);
    // Milliseconds are checked on their own, so here the message can give the range and name the
    // parameter.
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(2023, 1, 1, 0, 0, 0, 1000); }),
              (std::pair<std::string, std::string>{"Valid values are between 0 and 999, inclusive.",
                                                   "millisecond"}));
    // One step outside each end of the range. MaxTicks is far below the 64-bit limit, so adding 1
    // to it does not overflow before the constructor sees it.
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(-1); }).second, "ticks");
    EXPECT_EQ(ErrorOf<AOOR>([] { DateTime(DateTime::MaxTicks + 1); }).first,
              "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    // The tick count 0 is valid, which leaves the undefined kind as the only possible cause.
    EXPECT_EQ(ErrorOf<engine::ArgumentException>([] { DateTime(0, static_cast<DateTimeKind>(3)); }),
              (std::pair<std::string, std::string>{"Invalid DateTimeKind value.", "kind"}));
}

TEST(DateTime, MonthLengthsAndLeapYears) {
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // Century years are leap years only when they divide by 400: 1900 and 2100 are not, 2000 is.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_EQ(
        ErrorOf<engine::ArgumentOutOfRangeException>([] { DateTime::DaysInMonth(2023, 13); }),
        (std::pair<std::string, std::string>{"Month must be between one and twelve.", "month"}));
    // There is no year 0 in this calendar, so it is refused rather than worked out by the
    // divisibility rule, which would call it a leap year.
    EXPECT_EQ(ErrorOf<engine::ArgumentOutOfRangeException>([] { DateTime::IsLeapYear(0); }),
              (std::pair<std::string, std::string>{"Year must be between 1 and 9999.", "year"}));
}

TEST(DateTime, AddingKeepsKindAndClampsMonthEnds) {
    const DateTime d(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // January 31 plus one month would be February 31, so the day is cut to 29, the last of that
    // month. The expected dates here carry no kind because equality ignores it; the next line
    // checks that UTC was kept.
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(d.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    // Thirteen months lead into February 2025, which has 28 days. The year carry and the
    // shortening of the day both happen in one call.
    EXPECT_EQ(d.AddMonths(13), DateTime(2025, 2, 28, 10, 0, 0));
    // February 29 moves to the 28th in an ordinary year but stays the 29th when the target year is
    // a leap year too.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
    // 1.5 days are 36 hours, so 10:00 on January 31 becomes 22:00 on February 1.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
    EXPECT_EQ(d.AddHours(-0.25), DateTime(2024, 1, 31, 9, 45, 0));
    EXPECT_EQ(d.AddMinutes(90), DateTime(2024, 1, 31, 11, 30, 0));
    EXPECT_EQ(d.AddSeconds(0.5).Ticks() - d.Ticks(), TimeSpan::TicksPerSecond / 2);
    EXPECT_EQ(d.AddMilliseconds(1.5).Ticks() - d.Ticks(), 15000);  // fractions kept to the tick
    EXPECT_EQ(d.AddTicks(-7).Ticks(), d.Ticks() - 7);
    EXPECT_EQ(d.Add(TimeSpan(1, 0, 0)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d + TimeSpan(2, 0, 0, 0) - TimeSpan(2, 0, 0, 0), d);

    using AOOR = engine::ArgumentOutOfRangeException;
    const std::string addMessage =
        "The added or subtracted value results in an un-representable DateTime.";
    // Both ends of the range are tried, through whole ticks, fractional days, seconds and months.
    // The failure must be an exception, never a wrapped or clamped date.
    EXPECT_EQ(ErrorOf<AOOR>([] { (void)DateTime::MaxValue.AddTicks(1); }).first, addMessage);
    EXPECT_EQ(ErrorOf<AOOR>([] { (void)DateTime::MinValue.AddDays(-1); }).first, addMessage);
    // A NaN compares false with every number, so a check that only asks whether a value is too
    // small or too large would let it through.
    EXPECT_EQ(ErrorOf<AOOR>([] { (void)DateTime::MinValue.AddDays(std::nan("")); }).first,
              addMessage);
    // 1e300 does not fit in 64 bits, and converting such a double to an integer is undefined in
    // C++. The range has to be checked before the conversion.
    EXPECT_EQ(ErrorOf<AOOR>([] { (void)DateTime::MinValue.AddSeconds(1e300); }).first, addMessage);
    EXPECT_EQ(ErrorOf<AOOR>([] { (void)DateTime::MaxValue.AddMonths(1); }).first, addMessage);
    // The limit is 10,000 years of 12 months. The result would be out of range anyway, but the
    // different message shows that the argument is checked before the date is worked out.
    EXPECT_EQ(
        ErrorOf<AOOR>([] { (void)DateTime::MinValue.AddMonths(120001); }),
        (std::pair<std::string, std::string>{"Months value must be between +/-120000.", "months"}));
    EXPECT_EQ(ErrorOf<AOOR>([] { (void)DateTime::MinValue.AddYears(-10001); }).first,
              "Years value must be between +/-10000.");
    EXPECT_THROW((void)(DateTime::MinValue - TimeSpan(1)), AOOR);
    EXPECT_THROW((void)(DateTime::MaxValue + TimeSpan(1)), AOOR);
    // Negating the smallest span overflows 64 bits, so subtraction cannot be done by negating and
    // adding. The call must still end in the usual exception.
    EXPECT_THROW((void)(DateTime::MaxValue - TimeSpan::MinValue), AOOR);
}

TEST(DateTime, DifferencesAndComparisonsIgnoreKind) {
    const DateTime a(2026, 12, 22, 14, 5, 9, DateTimeKind::Utc);
    const DateTime b(2026, 12, 22, 14, 5, 9, DateTimeKind::Local);
    // The same clock reading counts as equal even though UTC and local time may name different
    // moments. Convert both sides first if the moment is what matters.
    EXPECT_EQ(a, b);
    EXPECT_EQ(DateTime::Compare(a, b), 0);
    EXPECT_LT(a, a.AddTicks(1));
    // The result is exactly 1, not just some positive number.
    EXPECT_EQ(a.CompareTo(a.AddTicks(-1)), 1);
    EXPECT_EQ(a - DateTime(2026, 12, 21), TimeSpan(1, 14, 5, 9));
    // SpecifyKind only changes the label: the ticks stay as they were, unlike with ToLocalTime.
    EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Local).Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::SpecifyKind(a, DateTimeKind::Local).Ticks(), a.Ticks());
    // Unix time falls out of the epoch constant.
    EXPECT_DOUBLE_EQ((DateTime(1970, 1, 1, 0, 1, 30) - DateTime::UnixEpoch).TotalSeconds(), 90);
    EXPECT_EQ(DateTime::UnixEpoch + TimeSpan::FromMilliseconds(1500),
              DateTime(1970, 1, 1, 0, 0, 1, 500));
}

TEST_F(DateTimeZoned, ConvertsThroughTheLocalZone) {
    const DateTime summer(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2026, 7, 1, 14, 0, 0));
    EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
    // A date that is already UTC comes back with the same ticks, so converting twice does not
    // shift it twice.
    EXPECT_EQ(summer.ToUniversalTime().Ticks(), summer.Ticks());
    const DateTime winterLocal(2026, 1, 1, 13, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(winterLocal.ToUniversalTime(), DateTime(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(winterLocal.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(winterLocal.ToLocalTime().Ticks(), winterLocal.Ticks());
    // Unspecified counts as local one way and as UTC the other.
    const DateTime plain(2026, 1, 1, 13, 0, 0);
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(plain.ToLocalTime(), DateTime(2026, 1, 1, 14, 0, 0));
    // The repeated hour when clocks go back, and the skipped hour, read as standard time.
    EXPECT_EQ(DateTime(2026, 10, 25, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 10, 25, 1, 30, 0));
    // 02:30 does not exist on this day. Read as standard time it is 01:30 UTC, which in local time
    // is 03:30, so such a value does not survive a round trip.
    EXPECT_EQ(DateTime(2026, 3, 29, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2026, 3, 29, 1, 30, 0));
    // Results are clamped to the range of dates.
    EXPECT_EQ(DateTime::MinValue.ToUniversalTime(), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.ToLocalTime(), DateTime::MaxValue);

    // The new zone takes effect at once, also for dates that already exist: noon UTC is now 08:00,
    // four hours behind.
    DateTime::SetLocalTimeZone("America/New_York");
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2026, 7, 1, 8, 0, 0));
    EXPECT_EQ(
        ErrorOf<engine::ArgumentException>([] { DateTime::SetLocalTimeZone("Mars/Olympus"); }),
        (std::pair<std::string, std::string>{
            "The time zone ID 'Mars/Olympus' was not found on the local computer.", "zoneId"}));
}

TEST_F(DateTimeZoned, ClockCanBeReplaced) {
    // The replacement clock returns UTC ticks. Now() has to add the winter hour of Berlin to them,
    // giving 14:05:09, and Today() cuts that local time down to midnight.
    DateTime::SetClock([] { return DateTime(2026, 12, 22, 13, 5, 9).Ticks(); });
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 22, 13, 5, 9));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 22, 14, 5, 9));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 22));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    DateTime::SetClock(nullptr);
    // With the system clock back the time itself cannot be predicted, so only the kind is checked.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(DateTime, TryParseInvariantForms) {
    const Culture inv = Culture::Invariant();
    // Two-digit years up to 49 belong to the 2000s and from 50 to the 1900s. The separators "/",
    // "-" and "." are interchangeable as long as one date uses the same one throughout. 12 AM is
    // hour 0 and 12 PM stays 12. A fraction is read as decimals, so ".5" is 500 ms, not 5 ticks.
    const std::pair<const char*, DateTime> good[] = {
        {"12/22/2026", DateTime(2026, 12, 22)},
        {"  12/22/2026 14:05:09  ", DateTime(2026, 12, 22, 14, 5, 9)},
        {"1/2/1999", DateTime(1999, 1, 2)},
        {"12/22/26", DateTime(2026, 12, 22)},
        {"12/22/49", DateTime(2049, 12, 22)},
        {"12/22/50", DateTime(1950, 12, 22)},
        {"12-22-2026", DateTime(2026, 12, 22)},
        {"12.22.2026 14:05", DateTime(2026, 12, 22, 14, 5, 0)},
        {"12/22/2026 2:05:09 PM", DateTime(2026, 12, 22, 14, 5, 9)},
        {"12/22/2026 12:00:00 am", DateTime(2026, 12, 22)},
        {"12/22/2026 12:30 PM", DateTime(2026, 12, 22, 12, 30, 0)},
        {"12/22/2026, 14:05:09", DateTime(2026, 12, 22, 14, 5, 9)},
        {"2026-12-22", DateTime(2026, 12, 22)},
        {"2026-12-22T14:05:09", DateTime(2026, 12, 22, 14, 5, 9)},
        {"2026-12-22 14:05:09.1234567", DateTime(2026, 12, 22, 14, 5, 9).AddTicks(1234567)},
        {"2026-12-22T14:05:09.5", DateTime(2026, 12, 22, 14, 5, 9, 500)},
        {"2024-02-29", DateTime(2024, 2, 29)},
        {"0001-01-01", DateTime::MinValue},
        {"9999-12-31T23:59:59.9999999", DateTime::MaxValue},
    };
    for (const auto& [text, expected] : good) {
        const auto parsed = DateTime::TryParse(text, inv);
        // ASSERT ends the test here, because the lines below dereference the optional and must not
        // do so when it is empty.
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->Ticks(), expected.Ticks()) << text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified) << text;
    }
    // Near misses of the accepted forms: mixed separators, hour 13 together with PM, a "T" after a
    // month-first date, eight fraction digits, a comma or "T" with nothing behind it, and days
    // that the month does not have. A year-first date needs hyphens under this culture.
    const char* bad[] = {
        "",
        "   ",
        "x",
        "12/22",
        "12/22/",
        "02/30/2026",
        "13/01/2026",
        "00/10/2026",
        "12/22/2026 24:00",
        "12/22/2026 14:60",
        "12/22/2026 13:00 PM",
        "12/22/2026x",
        "12/22-2026",
        "2026-12-22T",
        "2026-12-22T14",
        "2026-12-22T14:05:09.12345678",
        "0000-01-01",
        "10000-01-01",
        "2023-02-29",
        "12/22/12026",
        "2026-12-22 14:05:09 +25:00",
        "12/22/2026,",
        "12/22/2026 14:05:09 extra",
        "12/22/2026T14:05",
        "2026/12/22",
    };
    // Failure is an empty optional; an exception would fail the test.
    for (const char* text : bad) EXPECT_FALSE(DateTime::TryParse(text, inv).has_value()) << text;
    EXPECT_EQ(DateTime::TryParse(u"2026-12-22", inv), DateTime(2026, 12, 22));
}

TEST_F(DateTimeZoned, TryParseConvertsUtcAndOffsetsToLocal) {
    const Culture inv = Culture::Invariant();
    // A text with "Z" or an offset names a fixed moment, so it is converted to local time.
    // 08:05:09 at -05:00 is 13:05:09 UTC, or 14:05:09 in Berlin; the July rows gain two hours
    // instead. The colon in the offset is optional, and a space may stand before the "Z".
    const std::pair<const char*, DateTime> cases[] = {
        {"2026-12-22T13:05:09Z", DateTime(2026, 12, 22, 14, 5, 9)},
        {"2026-12-22T14:05:09+01:00", DateTime(2026, 12, 22, 14, 5, 9)},
        {"2026-12-22T08:05:09-05:00", DateTime(2026, 12, 22, 14, 5, 9)},
        {"2026-07-01T10:00:00+0000", DateTime(2026, 7, 1, 12, 0, 0)},
        {"2026-07-01 10:00:00.5 Z", DateTime(2026, 7, 1, 12, 0, 0, 500)},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = DateTime::TryParse(text, inv);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Local) << text;
    }
    // This moment lies one hour before the first representable date. Parsing refuses it, while
    // ToUniversalTime would clamp.
    EXPECT_FALSE(DateTime::TryParse("0001-01-01T00:00:00+01:00", inv).has_value());
}

TEST(DateTime, TryParseFollowsTheCulturesOrder) {
    const Culture de = Culture::FromName("de-DE");
    EXPECT_EQ(DateTime::TryParse("22.12.2026", de), DateTime(2026, 12, 22));
    EXPECT_EQ(DateTime::TryParse("22.12.26, 14:05:09", de), DateTime(2026, 12, 22, 14, 5, 9));
    // Read day first, this text would need a month 22.
    EXPECT_FALSE(DateTime::TryParse("12/22/2026", de).has_value());
    const Culture us = Culture::FromName("en-US");
    // The narrow no-break space U+202F that the en-US form puts before PM must be accepted as a
    // space when reading.
    EXPECT_EQ(DateTime::TryParse(u"12/22/26, 2:05:09\u202FPM", us),
              DateTime(2026, 12, 22, 14, 5, 9));
    const Culture ja = Culture::FromName("ja-JP");
    // A year-first date with slashes is valid here because the culture writes it so; the invariant
    // culture refuses the same order.
    EXPECT_EQ(DateTime::TryParse("2026/12/22 14:05", ja), DateTime(2026, 12, 22, 14, 5, 0));
    // Each culture reads back its own general form.
    for (const char* name : {"", "en-US", "de-DE", "fr-FR", "ja-JP", "ru-RU", "sv-SE"}) {
        const Culture c = Culture::FromName(name);
        // Some of these cultures write the year with two digits, so the sample year has to lie in
        // the range that reads back as 20xx. The milliseconds are zero because the general form
        // does not carry them.
        const DateTime d(2026, 12, 22, 14, 5, 9);
        EXPECT_EQ(DateTime::TryParse(c.FormatDate(d, engine::DateTimeStyle::General), c), d)
            << name;
        // The short form has no time, so midnight of the same day is what comes back.
        EXPECT_EQ(DateTime::TryParse(c.FormatDate(d, engine::DateTimeStyle::ShortDate), c),
                  d.Date())
            << name;
    }
}
