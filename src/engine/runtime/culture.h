#pragma once
// Cultures: the number and date conventions of a language and region, read from ICU. The
// invariant culture is ICU's root with the platform's fixed invariant conventions ("." decimal
// point, "," group separator, dates as "MM/dd/yyyy HH:mm:ss"). The current culture comes from the
// environment (the first non-empty of LC_ALL, LC_MESSAGES and LANG, else ICU's default locale;
// the C and POSIX locales and unknown languages give the invariant culture) and can be replaced.
// A Culture is a cheap handle to shared, immutable data; copies are equal.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/errors.h"
#include "engine/runtime/date_time.h"

namespace engine {

// A culture name that ICU has no data for.
class CultureNotFoundException : public ArgumentException {
  public:
    using ArgumentException::ArgumentException;
    const char* KindName() const override { return "CultureNotFoundException"; }
};

// The date and time forms of a culture; the letters are the standard format strings that use them.
enum class DateTimeStyle {
    ShortDate,         // "d": en-US 12/22/26, de-DE 22.12.26, invariant 12/22/2026
    LongDate,          // "D": en-US Tuesday, December 22, 2026
    ShortTime,         // "t": en-US 2:05 PM, de-DE 14:05
    LongTime,          // "T": en-US 2:05:09 PM, de-DE 14:05:09
    FullShortTime,     // "f": long date and short time
    Full,              // "F": long date and long time
    GeneralShortTime,  // "g": short date and short time
    General,           // "G": short date and long time, en-US 12/22/26, 2:05:09 PM
    MonthDay,          // "M": en-US December 22, invariant December 22
    YearMonth,         // "Y": en-US December 2026, invariant 2026 December
};

// The order of day, month and year in a culture's numeric dates.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct CultureData;

class Culture {
  public:
    static Culture Invariant();
    static Culture Current();
    // Replaces the current culture for the whole process (tests, a user's choice).
    static void SetCurrent(const Culture& culture);
    // Back to the culture of the environment.
    static void ResetCurrent();
    // A name such as "de-DE", "de_DE" or "fr"; "" is the invariant culture. An unknown name raises
    // CultureNotFoundException ("Culture is not supported.", parameter "name").
    static Culture FromName(std::string_view name);
    static std::optional<Culture> TryFromName(std::string_view name);

    // "de-DE"; "" for the invariant culture.
    const std::string& Name() const;
    // The ICU locale id for other ICU calls (case mapping, collation): "de_DE"; "" (root) for the
    // invariant culture.
    const std::string& IcuLocale() const;
    bool IsInvariant() const;

    // Numbers. Digits are always ASCII 0-9.
    const std::u16string& NumberDecimalSeparator() const;
    const std::u16string& NumberGroupSeparator() const;
    // Sizes of the digit groups from the decimal point leftwards; the last repeats ({3}; {3, 2}
    // for Indian grouping).
    const std::vector<int>& NumberGroupSizes() const;
    const std::u16string& NegativeSign() const;
    const std::u16string& PositiveSign() const;
    const std::u16string& PercentSymbol() const;
    const std::u16string& PerMilleSymbol() const;
    const std::u16string& NaNSymbol() const;
    const std::u16string& PositiveInfinitySymbol() const;
    const std::u16string& NegativeInfinitySymbol() const;
    const std::u16string& CurrencySymbol() const;
    // Decimals of the "N", "P" and "C" formats when no precision is given.
    int NumberDecimalDigits() const;
    int PercentDecimalDigits() const;
    int CurrencyDecimalDigits() const;
    // The text around a percentage's or an amount's digits ("n %", "n%", "%n"; "¤n", "n ¤"), with
    // the symbol in place. Negative values put the negative sign in front (the invariant culture
    // writes negative amounts in parentheses).
    const std::u16string& PercentPrefix() const;
    const std::u16string& PercentSuffix() const;
    const std::u16string& CurrencyPrefix() const;
    const std::u16string& CurrencySuffix() const;

    // Dates. Months count from 1 to 12.
    const std::u16string& DateSeparator() const;
    const std::u16string& TimeSeparator() const;
    const std::u16string& AMDesignator() const;
    const std::u16string& PMDesignator() const;
    const std::u16string& MonthName(int month) const;
    const std::u16string& AbbreviatedMonthName(int month) const;
    // The forms used beside a day number ("d MMMM"), which differ in some languages.
    const std::u16string& MonthGenitiveName(int month) const;
    const std::u16string& AbbreviatedMonthGenitiveName(int month) const;
    const std::u16string& DayName(DayOfWeek day) const;
    const std::u16string& AbbreviatedDayName(DayOfWeek day) const;
    // "A.D." for the invariant culture.
    const std::u16string& EraName() const;
    DateOrder ShortDateOrder() const;

    // The culture's own form of the date's wall-clock fields (the kind is not converted).
    std::u16string FormatDate(const DateTime& value, DateTimeStyle style) const;

    friend bool operator==(const Culture& a, const Culture& b) { return a.Name() == b.Name(); }

  private:
    explicit Culture(std::shared_ptr<const CultureData> data) : data_(std::move(data)) {}

    std::shared_ptr<const CultureData> data_;
};

}  // namespace engine
