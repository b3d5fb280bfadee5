#include "engine/runtime/date_time.h"

#include <unicode/ucal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/errors.h"
#include "engine/runtime/culture.h"
#include "engine/runtime/parse_util.h"
#include "engine/runtime/text_encoding.h"

namespace engine {

namespace {

constexpr int kDaysPerYear = 365;
constexpr int kDaysPer4Years = kDaysPerYear * 4 + 1;
// A century has 25 four-year blocks but its last year is normally not a leap year, hence one day
// less: 36524. The year that closes 400 years is one, so the next constant adds a day back:
// 146097.
constexpr int kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr int kDaysPer400Years = kDaysPer100Years * 4 + 1;
// Days before each month, counted from zero: entry month - 1 is where a month starts and entry
// month is where it ends. The thirteenth entry lets December's length be found by subtraction like
// the others.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* kBadYearMonthDay =
    "Year, Month, and Day parameters describe an un-representable DateTime.";
constexpr const char* kBadHourMinuteSecond =
    "Hour, Minute, and Second parameters describe an un-representable DateTime.";
constexpr const char* kBadAdd =
    "The added or subtracted value results in an un-representable DateTime.";

bool Leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Ticks of midnight on a valid date.
std::int64_t DateToTicks(int year, int month, int day) {
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    const std::int64_t y = year - 1;
    // Whole days before the date: 365 for each finished year, plus their leap days, plus the days
    // of this year. For 1 March 2000, y is 1999 and the sum is 729635 + 499 - 19 + 4 + 60 + 1 - 1
    // = 730179.
    const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

bool ValidDate(int year, int month, int day) {
    // Year and month must pass before the tables are indexed with the month below.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return day >= 1 && day <= days[month] - days[month - 1];
}

std::int64_t CheckedDateTicks(int year, int month, int day) {
    if (!ValidDate(year, month, day)) throw ArgumentOutOfRangeException(kBadYearMonthDay);
    return DateToTicks(year, month, day);
}

std::int64_t CheckedTimeTicks(int hour, int minute, int second) {
    // Neither 24:00:00 nor a leap second is accepted, so the result is always less than one day
    // and can be added to a date without reaching the next.
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60) {
        throw ArgumentOutOfRangeException(kBadHourMinuteSecond);
    }
    return (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) *
           TimeSpan::TicksPerSecond;
}

void CheckKind(DateTimeKind kind) {
    // An enum variable can hold a number that names none of its values, so the kind is checked as
    // an integer.
    const int k = static_cast<int>(kind);
    if (k < 0 || k > 2) throw ArgumentException("Invalid DateTimeKind value.", "kind");
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Undoes DateToTicks by peeling off 400-year, 100-year, 4-year and single-year blocks, each step
// working on the days the last one left. The ticks must not be negative.
DateParts Split(std::int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle divides into a fifth century that does not exist. For 31
    // December 2000, n is 146096 here and 146096 / 36524 is 4; capping at 3 leaves that day in the
    // fourth century.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    // The same happens on day 366 of a leap year: 1460 / 365 is 4, and the cap keeps the day in
    // the fourth year with n at 365.
    if (y1 == 4) y1 = 3;
    n -= y1 * kDaysPerYear;
    DateParts p{};
    p.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    p.dayOfYear = n + 1;
    // The fourth year of a block is a leap year, except in the last block of a century (y4 is 24),
    // where it is one only in the fourth century of the cycle.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // n counts from zero, so the month is the first whose end lies beyond it. In a common year n =
    // 59 passes 31 and 59, stops at 90 and gives 1 March. The last table entry exceeds any n,
    // which ends the loop by December.
    int m = 1;
    while (n >= days[m]) ++m;
    p.month = m;
    p.day = n - days[m - 1] + 1;
    return p;
}

// Used for zone shifts and clock readings, where a value near either end of the range is held at
// that end instead of raising.
std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks   ? DateTime::MinTicks
           : ticks > DateTime::MaxTicks ? DateTime::MaxTicks
                                        : ticks;
}

// --- The system time zone, through ICU. ---

std::mutex gZoneMutex;
// Guarded by gZoneMutex. Empty means ICU's default zone.
std::u16string gZoneId;
// Raised after each change of gZoneId, so a thread can tell that its calendar is stale without
// taking the mutex.
std::atomic<int> gZoneGeneration{0};

std::mutex gClockMutex;
// Guarded by gClockMutex. An empty function means the system clock.
std::function<std::int64_t()> gClock;

// One thread's calendar and the zone generation it was opened for. It owns the calendar and closes
// it when the thread ends.
struct ZoneCalendar {
    int generation = -1;
    UCalendar* calendar = nullptr;
    ~ZoneCalendar() {
        if (calendar != nullptr) ucal_close(calendar);
    }
};

// Returns this thread's calendar, which the caller must not close or hand to another thread. Null
// means ICU could not open one; callers then use an offset of zero, and the next call tries again.
UCalendar* LocalCalendar() {
    thread_local ZoneCalendar zone;
    // The generation is read before the id. If the zone changes in between, the new id is stored
    // under the old number and the calendar is merely reopened next time; the other order could
    // keep an old zone under the new number.
    const int generation = gZoneGeneration.load();
    if (zone.calendar == nullptr || zone.generation != generation) {
        if (zone.calendar != nullptr) ucal_close(zone.calendar);
        std::u16string id;
        {
            // The id is copied so that the lock is not held while ICU opens the calendar.
            std::lock_guard<std::mutex> lock(gZoneMutex);
            id = gZoneId;
        }
        UErrorCode status = U_ZERO_ERROR;
        // A null id selects ICU's default zone. The locale is the root one, as only zone offsets
        // are read from this calendar.
        zone.calendar = ucal_open(id.empty() ? nullptr : id.data(), static_cast<int32_t>(id.size()),
                                  "", UCAL_GREGORIAN, &status);
        if (U_FAILURE(status)) {
            if (zone.calendar != nullptr) ucal_close(zone.calendar);
            zone.calendar = nullptr;
        }
        zone.generation = generation;
    }
    return zone.calendar;
}

double MillisOf(std::int64_t ticks) {
    const std::int64_t since = ticks - DateTime::UnixEpochTicks;
    std::int64_t ms = since / TimeSpan::TicksPerMillisecond;
    // Division truncates towards zero, so times before 1970 with a partial millisecond are moved
    // down to get the floor: one tick before the epoch gives -1, not 0.
    if (since % TimeSpan::TicksPerMillisecond < 0) --ms;
    return static_cast<double>(ms);
}

// The local zone's offset from UTC, in ticks, at a UTC instant.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
    UCalendar* c = LocalCalendar();
    if (c == nullptr) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once the status holds a failure, so the single check after the last
    // call covers all three.
    ucal_setMillis(c, MillisOf(utcTicks), &status);
    const int32_t raw = ucal_get(c, UCAL_ZONE_OFFSET, &status);
    const int32_t dst = ucal_get(c, UCAL_DST_OFFSET, &status);
    if (U_FAILURE(status)) return 0;
    return static_cast<std::int64_t>(raw + dst) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

namespace detail {

// The local zone's offset from UTC, in ticks, for a local wall-clock time. A time repeated when
// the clocks go back, or skipped when they go forward, is read as standard time.
std::int64_t LocalUtcOffsetTicks(std::int64_t localTicks) {
    UCalendar* c = LocalCalendar();
    if (c == nullptr) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // The wall-clock time is stored as if it were UTC, because the next call reads the calendar's
    // milliseconds as local time. OffsetAtUtc sets a true instant instead, so the two are not
    // interchangeable near a clock change.
    ucal_setMillis(c, MillisOf(localTicks), &status);
    int32_t raw = 0, dst = 0;
    ucal_getTimeZoneOffsetFromLocal(c, UCAL_TZ_LOCAL_STANDARD_FORMER, UCAL_TZ_LOCAL_STANDARD_FORMER,
                                    &raw, &dst, &status);
    if (U_FAILURE(status)) return 0;
    return static_cast<std::int64_t>(raw + dst) * TimeSpan::TicksPerMillisecond;
}

}  // namespace detail

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.", "ticks");
    }
    CheckKind(kind);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(CheckedDateTicks(year, month, day)), kind_(kind) {
    // The date is checked first, in the initializer, so a bad date is reported ahead of a bad
    // kind.
    CheckKind(kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : ticks_(CheckedDateTicks(year, month, day) + CheckedTimeTicks(hour, minute, second)),
      kind_(kind) {
    CheckKind(kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    if (millisecond < 0 || millisecond >= 1000) {
        throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.",
                                          "millisecond");
    }
    // The delegated constructor has produced a whole second, so at most 999 milliseconds are added
    // and the value stays within that second.
    ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

// Each of these getters repeats the whole split. Code that needs several fields, such as
// AddMonths, calls Split once.
int DateTime::Year() const {
    return Split(ticks_).year;
}
int DateTime::Month() const {
    return Split(ticks_).month;
}
int DateTime::Day() const {
    return Split(ticks_).day;
}
int DateTime::DayOfYear() const {
    return Split(ticks_).dayOfYear;
}

int DateTime::DaysInMonth(int year, int month) {
    // The month is checked first, so it is the one reported when both arguments are bad.
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("Month must be between one and twelve.", "month");
    }
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("Year must be between 1 and 9999.", "year");
    }
    const int* days = Leap(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("Year must be between 1 and 9999.", "year");
    }
    return Leap(year);
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // The limits are compared by subtraction because ticks_ + value could overflow before it was
    // tested. ticks_ is never negative, so neither -ticks_ nor the difference can overflow.
    if (value > MaxTicks - ticks_ || value < -ticks_)
        throw ArgumentOutOfRangeException(kBadAdd, "value");
    return DateTime(ticks_ + value, kind_, 0);
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    const std::int64_t t = value.Ticks();
    // The amount is not negated and passed to AddTicks, since the smallest 64-bit value has no
    // positive counterpart. An amount below ticks_ - MaxTicks would end past the last date, one
    // above ticks_ before the first.
    if (t == std::numeric_limits<std::int64_t>::min() || ticks_ - MaxTicks > t || t > ticks_) {
        throw ArgumentOutOfRangeException(kBadAdd, "value");
    }
    return DateTime(ticks_ - t, kind_, 0);
}

namespace {
// Whole units plus the fraction, both to the tick; NaN and values beyond the range of dates fail.
std::int64_t UnitsToTicks(double value, std::int64_t ticksPerUnit) {
    // NOLINTNEXTLINE(bugprone-integer-division): whole units are meant.
    const double maxUnits = static_cast<double>(DateTime::MaxTicks / ticksPerUnit) + 1;
    // Written as a negated comparison because every comparison with NaN is false, which makes NaN
    // raise here.
    if (!(std::fabs(value) <= maxUnits)) throw ArgumentOutOfRangeException(kBadAdd, "value");
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    // Whole units are multiplied as integers, since a double cannot hold every large tick count
    // exactly. 1.5 days gives 864000000000 + 432000000000 ticks; for -1.5 both parts are negative.
    // What remains below one tick is dropped.
    return static_cast<std::int64_t>(whole) * ticksPerUnit +
           static_cast<std::int64_t>(fraction * static_cast<double>(ticksPerUnit));
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) {
        throw ArgumentOutOfRangeException("Months value must be between +/-120000.", "months");
    }
    const DateParts p = Split(ticks_);
    // Months counted from year 0 with January as 0. From 31 January 2024, adding 1 gives 24289,
    // which is year 2024, remainder 1, so February; the day is then cut from 31 to 29.
    const int total = p.year * 12 + (p.month - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    // A negative total gives a year of zero or less and possibly a month below 1, so this check
    // must come before the month is used as a table index.
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException(kBadAdd, "months");
    const int day = std::min(p.day, DaysInMonth(year, month));
    // The remainder is the time of day, which is carried over unchanged.
    return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_, 0);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) {
        throw ArgumentOutOfRangeException("Years value must be between +/-10000.", "years");
    }
    const DateParts p = Split(ticks_);
    const int year = p.year + years;
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeException(kBadAdd, "years");
    // 29 February moves to the 28th when the target year is not a leap year: 2024 plus 1 gives 28
    // February 2025, plus 4 gives 29 February 2028.
    const int day = std::min(p.day, DaysInMonth(year, p.month));
    return DateTime(DateToTicks(year, p.month, day) + ticks_ % TimeSpan::TicksPerDay, kind_, 0);
}

DateTime DateTime::ToUniversalTime() const {
    // Only a UTC value is returned as it is. An unspecified kind is taken as local time here but
    // as UTC in ToLocalTime, so such a value is shifted by either call.
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(ticks_ - detail::LocalUtcOffsetTicks(ticks_)), DateTimeKind::Utc, 0);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_)), DateTimeKind::Local, 0);
}

DateTime DateTime::UtcNow() {
    std::function<std::int64_t()> clock;
    {
        std::lock_guard<std::mutex> lock(gClockMutex);
        // The function is copied and called after the lock is released, so a clock that itself
        // calls SetClock does not deadlock.
        clock = gClock;
    }
    if (clock) return DateTime(Clamp(clock()), DateTimeKind::Utc, 0);
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // A period of one ten-millionth of a second is one tick, so the count can be added straight to
    // the ticks of the Unix epoch.
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            since);
    return DateTime(Clamp(UnixEpochTicks + ticks.count()), DateTimeKind::Utc, 0);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

// Replaces the source of UtcNow, and so of Now and Today, for the whole process. The function
// returns UTC ticks counted from year 1, not from 1970; an empty function brings back the system
// clock.
void DateTime::SetClock(std::function<std::int64_t()> utcTicks) {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gClock = std::move(utcTicks);
}

void DateTime::SetLocalTimeZone(std::string_view zoneId) {
    std::u16string id = ToUtf16(zoneId);
    // An empty id skips the lookup and brings back ICU's default zone.
    if (!id.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        UChar canonical[128];
        UBool system = false;
        // Only the status and the system flag matter; the canonical name is discarded. ICU also
        // accepts custom ids such as "GMT+5", but does not flag them as system zones, so they are
        // refused.
        ucal_getCanonicalTimeZoneID(id.data(), static_cast<int32_t>(id.size()), canonical, 128,
                                    &system, &status);
        if (U_FAILURE(status) || !system) {
            throw ArgumentException("The time zone ID '" + std::string(zoneId) +
                                        "' was not found on the local computer.",
                                    "zoneId");
        }
    }
    {
        std::lock_guard<std::mutex> lock(gZoneMutex);
        gZoneId = std::move(id);
    }
    // Raised after the id is stored, so a thread that sees the new number also finds the new id.
    // Other threads switch zones at their next conversion.
    ++gZoneGeneration;
}

// --- Parsing ---

namespace {

using detail::ReadDigits;
using detail::SkipWhiteSpace;

bool StartsWithIgnoreCase(std::u16string_view s, std::size_t pos, std::u16string_view word) {
    // An empty word never matches, so a culture without a designator is passed over. pos must not
    // exceed the length, or the unsigned subtraction would wrap.
    if (word.empty() || s.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t a = s[pos + i], b = word[i];
        // Only ASCII letters are folded; other letters must match exactly.
        if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
        if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
        if (a != b) return false;
    }
    return true;
}

// A time as read from text. The fraction is in ticks below one second, and hasOffset tells a "Z",
// whose offset is zero, from no offset at all.
struct TimeParts {
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    bool hasOffset = false;
    std::int64_t offsetTicks = 0;
};

// "H:mm[:ss[.fffffff]] [AM|PM]" and, when iso, a trailing "Z" or "+hh[:mm]".
bool ParseTime(std::u16string_view s, std::size_t& pos, const Culture& culture, bool iso,
               TimeParts& t) {
    // pos and t may be left half advanced when false is returned, so a caller must give up on the
    // text then.
    std::uint64_t h = 0, m = 0, sec = 0;
    const int nh = ReadDigits(s, pos, h);
    if (nh < 1 || nh > 2) return false;
    // Accepts ":" in every culture, then the culture's own separator, and moves pos only on a
    // match.
    auto separator = [&](std::u16string_view culturalSeparator) {
        if (pos < s.size() && s[pos] == u':') {
            ++pos;
            return true;
        }
        if (!culturalSeparator.empty() &&
            s.substr(pos, culturalSeparator.size()) == culturalSeparator) {
            pos += culturalSeparator.size();
            return true;
        }
        return false;
    };
    if (!separator(culture.TimeSeparator())) return false;
    const int nm = ReadDigits(s, pos, m);
    if (nm < 1 || nm > 2) return false;
    const std::size_t beforeSeconds = pos;
    // Seconds may be left out, but a separator commits to them: "14:05:" is refused.
    if (separator(culture.TimeSeparator())) {
        const int ns = ReadDigits(s, pos, sec);
        if (ns < 1 || ns > 2) return false;
        if (pos < s.size() &&
            (s[pos] == u'.' || s.substr(pos, culture.NumberDecimalSeparator().size()) ==
                                   culture.NumberDecimalSeparator())) {
            pos += s[pos] == u'.' ? 1 : culture.NumberDecimalSeparator().size();
            std::uint64_t f = 0;
            const int nf = ReadDigits(s, pos, f);
            if (nf < 1 || nf > 7) return false;
            // Pads the digits to seven places, the size of a tick: ".25" becomes 2500000 ticks, a
            // quarter of a second.
            for (int i = nf; i < 7; ++i) f *= 10;
            t.fraction = static_cast<std::int64_t>(f);
        }
    } else {
        pos = beforeSeconds;
    }
    if (h > 23 || m > 59 || sec > 59) return false;
    t.hour = static_cast<int>(h);
    t.minute = static_cast<int>(m);
    t.second = static_cast<int>(sec);

    // Designator, after optional blanks.
    std::size_t probe = pos;
    // The blanks are skipped on a copy of the position, so they stay unread for the later steps if
    // no designator follows.
    SkipWhiteSpace(s, probe);
    const std::u16string_view designators[] = {culture.AMDesignator(), culture.PMDesignator(),
                                               u"AM", u"PM"};
    // The culture's own words are tried before the English ones, and odd positions in the array
    // mean PM.
    for (int i = 0; i < 4; ++i) {
        if (StartsWithIgnoreCase(s, probe, designators[i])) {
            const bool pm = i % 2 == 1;
            // A designator needs a 12-hour value, so "13:00 PM" is refused. 12:30 AM becomes 0:30,
            // 12:30 PM stays, and 2:05 PM becomes 14:05.
            if (t.hour > 12) return false;
            if (pm && t.hour < 12) t.hour += 12;
            if (!pm && t.hour == 12) t.hour = 0;
            pos = probe + designators[i].size();
            break;
        }
    }

    // In the culture's own date forms an offset is left unread, and TryParse then refuses the text
    // for its remainder.
    if (iso) {
        probe = pos;
        SkipWhiteSpace(s, probe);
        if (probe < s.size() && (s[probe] == u'Z' || s[probe] == u'z')) {
            t.hasOffset = true;
            pos = probe + 1;
        } else if (probe < s.size() && (s[probe] == u'+' || s[probe] == u'-')) {
            // The sign is kept apart from the hours, since "-00:30" would lose it in a zero hour.
            const bool negative = s[probe] == u'-';
            std::size_t p = probe + 1;
            std::uint64_t oh = 0, om = 0;
            const int n = ReadDigits(s, p, oh);
            // The number of digits picks the form: "+0530" reads as 530 and splits into 5 and 30,
            // while one or two digits are hours that may be followed by a colon and exactly two
            // digits of minutes.
            if (n == 4) {  // +hhmm
                om = oh % 100;
                oh /= 100;
            } else if (n >= 1 && n <= 2) {
                if (p < s.size() && s[p] == u':') {
                    ++p;
                    if (ReadDigits(s, p, om) != 2) return false;
                }
            } else {
                return false;
            }
            if (oh > 14 || om > 59) return false;
            t.hasOffset = true;
            t.offsetTicks = static_cast<std::int64_t>(oh * 60 + om) * TimeSpan::TicksPerMinute;
            if (negative) t.offsetTicks = -t.offsetTicks;
            pos = p;
        }
    }
    return true;
}

int ExpandYear(std::uint64_t value, int digits) {
    // Two-digit years fall in 1950-2049, as the platform's calendar reads them.
    if (digits <= 2) return static_cast<int>(value < 50 ? 2000 + value : 1900 + value);
    return static_cast<int>(value);
}

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::u16string_view s, const Culture& culture) {
    std::size_t pos = 0;
    SkipWhiteSpace(s, pos);
    std::uint64_t a = 0, b = 0, c = 0;
    const int na = ReadDigits(s, pos, a);
    if (na == 0) return std::nullopt;
    int year = 0, month = 0, day = 0;
    bool iso = false;
    // Four digits and a hyphen select the ISO order whatever the culture, even one that writes
    // dates with hyphens in another order.
    if (na == 4 && pos < s.size() && s[pos] == u'-') {
        iso = true;
        ++pos;
        const int nb = ReadDigits(s, pos, b);
        if (nb < 1 || nb > 2 || pos >= s.size() || s[pos] != u'-') return std::nullopt;
        ++pos;
        const int nc = ReadDigits(s, pos, c);
        if (nc < 1 || nc > 2) return std::nullopt;
        year = static_cast<int>(a);
        month = static_cast<int>(b);
        day = static_cast<int>(c);
    } else {
        // One separator, used twice: the culture's own or one of "/", "-", ".".
        std::u16string_view separator;
        const std::u16string& own = culture.DateSeparator();
        // The culture's separator is tried first because it can be longer than one character.
        if (!own.empty() && s.substr(pos, own.size()) == own) {
            separator = own;
        } else if (pos < s.size() && (s[pos] == u'/' || s[pos] == u'-' || s[pos] == u'.')) {
            separator = s.substr(pos, 1);
        } else {
            return std::nullopt;
        }
        pos += separator.size();
        const int nb = ReadDigits(s, pos, b);
        // The second separator must equal the first, so "22.12/26" is refused.
        if (nb < 1 || nb > 2 || s.substr(pos, separator.size()) != separator) return std::nullopt;
        pos += separator.size();
        const int nc = ReadDigits(s, pos, c);
        if (nc < 1) return std::nullopt;
        // The culture decides what the numbers mean: "5/4/26" is 4 May when the month comes first
        // and 5 April when the day does. The digit limits also keep the casts to int in range.
        switch (culture.ShortDateOrder()) {
            case DateOrder::MonthDayYear:
                if (na > 2 || nc > 4) return std::nullopt;
                month = static_cast<int>(a), day = static_cast<int>(b), year = ExpandYear(c, nc);
                break;
            case DateOrder::DayMonthYear:
                if (na > 2 || nc > 4) return std::nullopt;
                day = static_cast<int>(a), month = static_cast<int>(b), year = ExpandYear(c, nc);
                break;
            case DateOrder::YearMonthDay:
                if (na > 4 || nc > 2) return std::nullopt;
                year = ExpandYear(a, na), month = static_cast<int>(b), day = static_cast<int>(c);
                break;
        }
    }
    // Catches what the digit counts let through, such as month 13, 30 February or year 0, before
    // DateToTicks indexes its tables.
    if (!ValidDate(year, month, day)) return std::nullopt;

    TimeParts time;
    // The general forms put a comma between date and time ("22.12.26, 14:05:09").
    const bool comma = !iso && pos < s.size() && s[pos] == u',';
    if (comma) ++pos;
    const std::size_t afterDate = pos;
    SkipWhiteSpace(s, pos);
    // A comma must be followed by both a blank and a time: "22.12.26," and "22.12.26,14:05" are
    // refused.
    if (comma && (pos == afterDate || pos == s.size())) return std::nullopt;
    // With nothing but blanks after the date, the time stays at midnight.
    if (pos < s.size()) {
        const bool blanks = pos > afterDate;
        // The "T" counts only directly after an ISO date; otherwise at least one blank must part
        // date and time.
        if (iso && !blanks && (s[pos] == u'T' || s[pos] == u't')) {
            ++pos;
        } else if (!blanks) {
            return std::nullopt;
        }
        if (!ParseTime(s, pos, culture, iso, time)) return std::nullopt;
        SkipWhiteSpace(s, pos);
        if (pos != s.size()) return std::nullopt;
    }
    std::int64_t ticks =
        DateToTicks(year, month, day) +
        (static_cast<std::int64_t>(time.hour) * 3600 + time.minute * 60 + time.second) *
            TimeSpan::TicksPerSecond +
        time.fraction;
    // Without an offset the text does not say which zone it means, so the fields are kept as
    // written.
    if (!time.hasOffset) return DateTime(ticks, DateTimeKind::Unspecified, 0);
    // Local time minus its offset is UTC: 2026-01-01T00:30+01:00 is 23:30 on 31 December 2025. At
    // the ends of the range this can leave the valid dates, which is reported as a failed parse.
    // The caller gets the instant in the local zone.
    ticks -= time.offsetTicks;
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc, 0).ToLocalTime();
}

std::optional<DateTime> DateTime::TryParse(std::string_view utf8, const Culture& culture) {
    return TryParse(ToUtf16(utf8), culture);
}

}  // namespace engine
