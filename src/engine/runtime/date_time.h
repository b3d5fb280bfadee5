#pragma once
// The platform's date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar (up to 9999-12-31 23:59:59.9999999), with a kind that says whether the value
// is UTC, local time or unspecified. Equality and order compare ticks only, whatever the kinds.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/time_span.h"

namespace engine {

class Culture;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
  public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    // 1970-01-01 00:00:00 UTC; (date - UnixEpoch) gives Unix time as a TimeSpan.
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    // ArgumentOutOfRangeException for ticks outside [MinTicks, MaxTicks]; ArgumentException for a
    // kind that is not one of the three.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // ArgumentOutOfRangeException for a date or time that does not exist (month 13, 30 February,
    // hour 24, millisecond 1000, year 0 or 10000).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const {
        return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
    }
    engine::DayOfWeek DayOfWeek() const {
        return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
    }
    // 1 to 366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, 0); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // ArgumentOutOfRangeException for a month outside 1-12 or a year outside 1-9999.
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // Each raises ArgumentOutOfRangeException when the result leaves the range of dates. The
    // fractional forms keep fractions to the tick.
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the resulting month (31 January + 1 month = 28 or 29
    // February); months must lie in [-120000, 120000] and years in [-10000, 10000].
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime value) const { return TimeSpan(ticks_ - value.ticks_); }
    DateTime Subtract(TimeSpan value) const;

    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind);
    }
    // Through the system time zone. A UTC value is returned unchanged by ToUniversalTime and a
    // local one by ToLocalTime; an unspecified value counts as local for ToUniversalTime and as
    // UTC for ToLocalTime. Results are clamped to the range of dates.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    // For tests: replace the clock behind UtcNow (ticks of UTC; an empty function restores the
    // system clock), and the system time zone ("Europe/Berlin"; empty restores the system's).
    static void SetClock(std::function<std::int64_t()> utcTicks);
    static void SetLocalTimeZone(std::string_view zoneId);

    static int Compare(DateTime a, DateTime b) {
        return a.ticks_ < b.ticks_ ? -1 : a.ticks_ > b.ticks_ ? 1 : 0;
    }
    int CompareTo(DateTime other) const { return Compare(*this, other); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend DateTime operator+(DateTime d, TimeSpan t) { return d.Add(t); }
    friend DateTime operator-(DateTime d, TimeSpan t) { return d.Subtract(t); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan t) { return *this = Add(t); }
    DateTime& operator-=(TimeSpan t) { return *this = Subtract(t); }

    // The general form ("G") of the current culture.
    std::string ToString() const;
    // Standard ("d", "D", "t", "T", "f", "F", "g", "G", "M", "Y", "s", "u", "U", "o", "r") and
    // custom ("yyyy-MM-dd HH:mm:ss") formats; a bad format raises FormatException.
    std::u16string ToString(std::u16string_view format, const Culture& culture) const;
    std::string ToString(std::string_view format, const Culture& culture) const;
    std::u16string ToString(std::u16string_view format) const;
    std::string ToString(std::string_view format) const;

    // The culture's numeric date forms (for the invariant culture "MM/dd/yyyy", with "-", "."
    // also accepted as separators, two-digit years read as 1950-2049), optionally followed by a
    // time "H:mm[:ss[.fffffff]]" (after blanks or a comma and blanks) with an optional AM/PM
    // designator; or ISO 8601
    // "yyyy-MM-dd[THH:mm[:ss[.fffffff]]][Z|+hh:mm]" with "T" or blanks before the time. White
    // space around is allowed. A value with "Z" or an offset is converted to local time (kind
    // Local); otherwise the kind is Unspecified. A date that does not exist gives none.
    static std::optional<DateTime> TryParse(std::u16string_view text, const Culture& culture);
    static std::optional<DateTime> TryParse(std::string_view utf8, const Culture& culture);

  private:
    // Unchecked.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, 0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, 0};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc, 0};

}  // namespace engine
