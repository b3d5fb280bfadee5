/*
 * Builds, combines, prints and parses intervals held as one signed 64-bit tick count. Integer
 * constructors check their total against precomputed limits before scaling it to ticks, and Add
 * and Subtract detect overflow exactly. Whatever starts from a double goes through
 * FromDoubleTicks, which checks the range before converting. ToString and TryParse work on an
 * unsigned magnitude with a separate sign, because the magnitude of MinValue does not fit the
 * signed type.
 */
#include "engine/runtime/time_span.h"

#include <cmath>

#include "engine/errors.h"
#include "engine/runtime/overflow_exception.h"
#include "engine/runtime/parse_util.h"
#include "engine/runtime/text_encoding.h"

namespace engine {

namespace {

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";
constexpr const char* kNaN = "TimeSpan does not accept floating point Not-a-Number values.";

// The division truncates toward zero, so a total within these limits can be multiplied back to
// ticks without overflow. The largest is 922337203685 seconds.
constexpr std::int64_t kMaxSeconds =
    std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerSecond;
constexpr std::int64_t kMinSeconds =
    std::numeric_limits<std::int64_t>::min() / TimeSpan::TicksPerSecond;
constexpr std::int64_t kMaxMilliseconds =
    std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerMillisecond;
constexpr std::int64_t kMinMilliseconds =
    std::numeric_limits<std::int64_t>::min() / TimeSpan::TicksPerMillisecond;

// Converting a double outside the 64-bit range is undefined, so the range is checked first.
// Not-a-number compares false with both limits and needs its own test; it can arrive here from
// zero times infinity or zero divided by zero.
TimeSpan FromDoubleTicks(double ticks) {
    // 2^63 compares equal to the largest tick count once both are doubles.
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    if (std::isnan(ticks) || ticks > kMax || ticks < kMin) throw OverflowException(kTooLong);
    if (ticks == kMax) return TimeSpan::MaxValue;
    // The cast drops any fraction of a tick, so callers that want rounding must round before the
    // call.
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan Interval(double value, std::int64_t scale) {
    // Tested here so that a bad argument raises ArgumentException; FromDoubleTicks would report it
    // as an overflow.
    if (std::isnan(value)) throw ArgumentException(kNaN);
    return FromDoubleTicks(value * static_cast<double>(scale));
}

// Needs a value below 100, since the tens place is written as a single character. 7 becomes "07".
void AppendTwo(std::string& out, std::uint64_t v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened before multiplying, as int hours times 3600 can overflow an int. Parts may exceed
    // their usual range or differ in sign: 1 hour and -30 minutes make 1800 seconds.
    const std::int64_t total =
        static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    if (total > kMaxSeconds || total < kMinSeconds) throw ArgumentOutOfRangeException(kTooLong);
    ticks_ = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(days, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Every int argument fits this 64-bit sum, so only the scaling to ticks can overflow. 1 day, 2
    // hours, 3 minutes, 4 seconds and 5 milliseconds give 93784005.
    const std::int64_t totalMs =
        (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
         static_cast<std::int64_t>(minutes) * 60 + seconds) *
            1000 +
        milliseconds;
    if (totalMs > kMaxMilliseconds || totalMs < kMinMilliseconds) {
        throw ArgumentOutOfRangeException(kTooLong);
    }
    ticks_ = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result;
    // The builtin reports the overflow instead of performing a signed addition whose overflow is
    // undefined.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == MinValue.ticks_) {
        throw OverflowException(
            "Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == MinValue.ticks_) {
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    }
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Multiply(double factor) const {
    if (std::isnan(factor)) throw ArgumentException(kNaN, "factor");
    // With the default rounding mode, 5 ticks times 0.5 is 2.5 and gives 2, while 7 ticks give 3.5
    // and then 4. Tick counts beyond 2^53 may lose their lowest digits in the double.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::Divide(double divisor) const {
    if (std::isnan(divisor)) throw ArgumentException(kNaN, "divisor");
    // A zero divisor yields infinity or not-a-number, and FromDoubleTicks turns either into
    // OverflowException.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) / divisor));
}

std::string TimeSpan::ToString() const {
    std::string out;
    const bool negative = ticks_ < 0;
    // Unsigned so that MinValue's magnitude fits.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t rest = magnitude % TicksPerDay;
    if (negative) out += '-';
    if (days != 0) {
        out += std::to_string(days);
        out += '.';
    }
    AppendTwo(out, rest / TicksPerHour);
    rest %= TicksPerHour;
    out += ':';
    AppendTwo(out, rest / TicksPerMinute);
    rest %= TicksPerMinute;
    out += ':';
    AppendTwo(out, rest / TicksPerSecond);
    rest %= TicksPerSecond;
    if (rest != 0) {
        std::string fraction = std::to_string(rest);
        out += '.';
        // The remainder is below 10000000, so it has at most seven digits and the subtraction
        // cannot go below zero. 5 milliseconds is 50000 ticks, padded to "0050000".
        out.append(7 - fraction.size(), '0');
        out += fraction;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::u16string_view s) {
    using detail::ReadDigits;
    std::size_t pos = 0;
    detail::SkipWhiteSpace(s, pos);
    bool negative = false;
    if (pos < s.size() && s[pos] == u'-') {
        negative = true;
        ++pos;
    }
    // The meaning of the first number depends on what follows it: "5" is five days, "5.01:00" is
    // five days and an hour, and "5:01" is five hours and a minute.
    std::uint64_t first = 0;
    const int firstDigits = ReadDigits(s, pos, first);
    if (firstDigits == 0) return std::nullopt;

    // Hours, minutes and seconds take one or two digits.
    auto field = [&](std::uint64_t& value) {
        const int n = ReadDigits(s, pos, value);
        return n == 1 || n == 2;
    };
    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (pos < s.size() && (s[pos] == u'.' || s[pos] == u':')) {
        if (s[pos] == u'.') {
            days = first;
            ++pos;
            if (!field(hours)) return std::nullopt;
        } else {
            // The hours were read before their role was known, so the two-digit limit that field
            // applies elsewhere is enforced here.
            if (firstDigits > 2) return std::nullopt;
            hours = first;
        }
        if (pos >= s.size() || s[pos] != u':') return std::nullopt;
        ++pos;
        if (!field(minutes)) return std::nullopt;
        if (pos < s.size() && s[pos] == u':') {
            ++pos;
            if (!field(seconds)) return std::nullopt;
            if (pos < s.size() && s[pos] == u'.') {
                ++pos;
                const int n = ReadDigits(s, pos, fraction);
                if (n < 1 || n > 7) return std::nullopt;
                // Scales the digits to ticks: ".5" reads as 5 and becomes 5000000, half a second.
                for (int i = n; i < 7; ++i) fraction *= 10;
            }
        }
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    } else {
        days = first;
    }
    detail::SkipWhiteSpace(s, pos);
    if (pos != s.size()) return std::nullopt;

    // The largest day count that can still fit; the exact limit is checked on the total.
    if (days > 10'675'199) return std::nullopt;
    // With days capped above and the other fields bounded, the unsigned sum stays far below 2^64
    // and cannot wrap before the limit test.
    const std::uint64_t total = days * TicksPerDay + hours * TicksPerHour +
                                minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
    // The negative side reaches one tick further, so the text of MinValue parses while the same
    // digits without the sign are refused.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
    if (total > limit) return std::nullopt;
    // Negating while unsigned also works for a magnitude of 2^63, which no positive signed value
    // can hold.
    return TimeSpan(negative ? static_cast<std::int64_t>(0 - total)
                             : static_cast<std::int64_t>(total));
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view utf8) {
    return TryParse(ToUtf16(utf8));
}

}  // namespace engine
