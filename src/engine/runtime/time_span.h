#pragma once
// The platform's time interval: a signed count of 100-nanosecond ticks in 64 bits. Arithmetic that
// leaves the range raises OverflowException; constructors that would leave it raise
// ArgumentOutOfRangeException, both with the platform's messages.
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture;

class TimeSpan {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds);

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components carry the sign of the interval: -1.5 hours has Hours -1 and Minutes -30.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Fractions are kept to the tick (truncated toward zero). Not-a-number raises
    // ArgumentException; a value outside the range raises OverflowException.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    TimeSpan Add(TimeSpan other) const;
    TimeSpan Subtract(TimeSpan other) const;
    // OverflowException for MinValue, whose magnitude does not fit.
    TimeSpan Negate() const;
    // The absolute value; OverflowException for MinValue.
    TimeSpan Duration() const;
    // Ticks times factor, rounded to the nearest tick (halves to even).
    TimeSpan Multiply(double factor) const;
    TimeSpan Divide(double divisor) const;
    double Divide(TimeSpan divisor) const {
        return static_cast<double>(ticks_) / static_cast<double>(divisor.ticks_);
    }

    static int Compare(TimeSpan a, TimeSpan b) {
        return a.ticks_ < b.ticks_ ? -1 : a.ticks_ > b.ticks_ ? 1 : 0;
    }
    int CompareTo(TimeSpan other) const { return Compare(*this, other); }
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr std::strong_ordering operator<=>(TimeSpan, TimeSpan) = default;

    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a.Add(b); }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a.Subtract(b); }
    friend TimeSpan operator-(TimeSpan a) { return a.Negate(); }
    friend TimeSpan operator+(TimeSpan a) { return a; }
    friend TimeSpan operator*(TimeSpan a, double f) { return a.Multiply(f); }
    friend TimeSpan operator*(double f, TimeSpan a) { return a.Multiply(f); }
    friend TimeSpan operator/(TimeSpan a, double d) { return a.Divide(d); }
    friend double operator/(TimeSpan a, TimeSpan b) { return a.Divide(b); }
    TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
    TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }

    // The constant form "[-][d.]hh:mm:ss[.fffffff]" (days only when not 0, the fraction only when
    // not 0, seven digits).
    std::string ToString() const;
    // Standard formats "c" (also "t", "T"), "g" ("[-][d:]h:mm:ss[.FFFFFFF]") and "G"
    // ("[-]d:hh:mm:ss.fffffff"), the last two with the culture's decimal separator; custom formats
    // of "d" (up to 8), "hh", "mm", "ss", "f"/"F" (up to 7), quoted or escaped literals
    // ("hh\:mm", "d'd'"). Custom formats write no sign. A bad format raises FormatException.
    std::u16string ToString(std::u16string_view format, const Culture& culture) const;
    std::string ToString(std::string_view format, const Culture& culture) const;
    // With the current culture.
    std::u16string ToString(std::u16string_view format) const;
    std::string ToString(std::string_view format) const;

    // The invariant grammar "[ws][-]{ d | [d.]hh:mm[:ss[.ff...]] }[ws]": a bare day count, or an
    // optional day count and a point before hours (0-23) and minutes (0-59), with optional
    // seconds (0-59) and a fraction of 1 to 7 digits. Anything else, or a value outside the range,
    // gives none.
    static std::optional<TimeSpan> TryParse(std::u16string_view text);
    static std::optional<TimeSpan> TryParse(std::string_view utf8);

  private:
    std::int64_t ticks_ = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{std::numeric_limits<std::int64_t>::min()};
inline constexpr TimeSpan TimeSpan::MaxValue{std::numeric_limits<std::int64_t>::max()};

}  // namespace engine
