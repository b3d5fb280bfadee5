/*
 * Checks the number symbols, names and date forms of the invariant culture and of cultures backed
 * by ICU, how culture names are normalised or refused, and how the current culture is chosen. The
 * first tests build Culture values directly and touch no shared state. The CurrentCulture tests
 * change the process-wide culture and the locale variables, so their fixture saves the variables
 * first, restores them afterwards and resets the culture last. After a reset, Current follows the
 * environment again until SetCurrent replaces it.
 */
#include "engine/runtime/culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/runtime/text_encoding.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeStyle;
using engine::DayOfWeek;

namespace {

std::string U8(const std::u16string& s) {
    return engine::ToUtf8(s);
}

// Keeps the process-wide current culture, and the locale variables, as they were.
class CurrentCulture : public ::testing::Test {
  protected:
    // Each value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer from getenv. The optional keeps an unset variable apart from one set to an empty
    // text.
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        // The reset must follow the loop, so that the next culture taken from the environment sees
        // the restored variables.
        Culture::ResetCurrent();
    }
    // Sets all three variables on each call, so nothing leaks from the previous case or from the
    // machine running the test. A null pointer removes the variable. The arguments are in the
    // order of kVariables, which the loop relies on.
    static void SetLocale(const char* all, const char* messages, const char* lang) {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(kVariables[i], values[i], 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
        Culture::ResetCurrent();
    }

  private:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Day 22 cannot be mistaken for a month, hour 14 tells 24-hour from 12-hour forms, and the
// one-digit minute and second show whether zeros are padded.
const DateTime kSample(2026, 12, 22, 14, 5, 9);

}  // namespace

TEST(Culture, InvariantConventions) {
    const Culture c = Culture::Invariant();
    EXPECT_TRUE(c.IsInvariant());
    EXPECT_EQ(c.Name(), "");
    EXPECT_EQ(c.IcuLocale(), "");
    EXPECT_EQ(c.NumberDecimalSeparator(), u".");
    EXPECT_EQ(c.NumberGroupSeparator(), u",");
    EXPECT_EQ(c.NumberGroupSizes(), std::vector<int>{3});
    EXPECT_EQ(c.NegativeSign(), u"-");
    EXPECT_EQ(c.NaNSymbol(), u"NaN");
    EXPECT_EQ(c.PositiveInfinitySymbol(), u"Infinity");
    EXPECT_EQ(c.NegativeInfinitySymbol(), u"-Infinity");
    EXPECT_EQ(c.PercentSuffix(), u" %");
    // U+00A4 is the generic currency sign, tied to no country.
    EXPECT_EQ(c.CurrencySymbol(), u"\u00A4");
    EXPECT_EQ(c.NumberDecimalDigits(), 2);
    EXPECT_EQ(c.DateSeparator(), u"/");
    EXPECT_EQ(c.TimeSeparator(), u":");
    EXPECT_EQ(c.AMDesignator(), u"AM");
    EXPECT_EQ(c.MonthName(1), u"January");
    EXPECT_EQ(c.AbbreviatedMonthName(12), u"Dec");
    EXPECT_EQ(c.DayName(DayOfWeek::Sunday), u"Sunday");
    EXPECT_EQ(c.AbbreviatedDayName(DayOfWeek::Saturday), u"Sat");
    EXPECT_EQ(c.ShortDateOrder(), engine::DateOrder::MonthDayYear);
    EXPECT_EQ(Culture::FromName(""), c);
}

TEST(Culture, InvariantDateForms) {
    const Culture c = Culture::Invariant();
    const std::pair<DateTimeStyle, const char*> cases[] = {
        {DateTimeStyle::ShortDate, "12/22/2026"},
        {DateTimeStyle::LongDate, "Tuesday, 22 December 2026"},
        {DateTimeStyle::ShortTime, "14:05"},
        {DateTimeStyle::LongTime, "14:05:09"},
        {DateTimeStyle::FullShortTime, "Tuesday, 22 December 2026 14:05"},
        {DateTimeStyle::Full, "Tuesday, 22 December 2026 14:05:09"},
        {DateTimeStyle::GeneralShortTime, "12/22/2026 14:05"},
        {DateTimeStyle::General, "12/22/2026 14:05:09"},
        {DateTimeStyle::MonthDay, "December 22"},
        {DateTimeStyle::YearMonth, "2026 December"},
    };
    for (const auto& [style, text] : cases) EXPECT_EQ(U8(c.FormatDate(kSample, style)), text);
}

TEST(Culture, IcuCulturesNumberSymbols) {
    const Culture us = Culture::FromName("en-US");
    EXPECT_FALSE(us.IsInvariant());
    EXPECT_EQ(us.Name(), "en-US");
    EXPECT_EQ(us.IcuLocale(), "en_US");
    EXPECT_EQ(us.NumberDecimalSeparator(), u".");
    EXPECT_EQ(us.NumberGroupSeparator(), u",");
    EXPECT_EQ(us.PositiveInfinitySymbol(), u"\u221E");
    EXPECT_EQ(us.PercentSuffix(), u"%");
    EXPECT_EQ(us.CurrencyPrefix(), u"$");

    const Culture de = Culture::FromName("de-DE");
    EXPECT_EQ(de.NumberDecimalSeparator(), u",");
    EXPECT_EQ(de.NumberGroupSeparator(), u".");
    // The space before the sign is a no-break space, U+00A0; an ordinary space would not compare
    // equal.
    EXPECT_EQ(de.PercentSuffix(), u"\u00A0%");
    EXPECT_EQ(de.CurrencySuffix(), u"\u00A0\u20AC");

    const Culture fr = Culture::FromName("fr-FR");
    EXPECT_EQ(fr.NumberDecimalSeparator(), u",");
    EXPECT_EQ(fr.NumberGroupSeparator(), u"\u202F");

    // Sizes count from the decimal separator leftwards and the last one repeats: {3, 2} groups
    // 1234567 as 12,34,567, while {3} gives 1,234,567.
    EXPECT_EQ(Culture::FromName("hi-IN").NumberGroupSizes(), (std::vector<int>{3, 2}));
    // Swedish uses the true minus sign U+2212, so code that looks for an ASCII hyphen would miss
    // it.
    EXPECT_EQ(Culture::FromName("sv-SE").NegativeSign(), u"\u2212");
    EXPECT_EQ(Culture::FromName("tr-TR").PercentPrefix(), u"%");
}

TEST(Culture, IcuCulturesDateForms) {
    const Culture us = Culture::FromName("en-US");
    // These texts come from ICU's locale data, so an ICU upgrade can change them. The space before
    // PM is the narrow no-break space U+202F.
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::General), u"12/22/26, 2:05:09\u202FPM");
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::ShortDate), u"12/22/26");
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::LongDate), u"Tuesday, December 22, 2026");
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::ShortTime), u"2:05\u202FPM");
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::LongTime), u"2:05:09\u202FPM");
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::MonthDay), u"December 22");
    EXPECT_EQ(us.FormatDate(kSample, DateTimeStyle::YearMonth), u"December 2026");

    const Culture de = Culture::FromName("de-DE");
    EXPECT_EQ(U8(de.FormatDate(kSample, DateTimeStyle::General)), "22.12.26, 14:05:09");
    EXPECT_EQ(U8(de.FormatDate(kSample, DateTimeStyle::LongDate)), "Dienstag, 22. Dezember 2026");
    EXPECT_EQ(U8(de.FormatDate(kSample, DateTimeStyle::ShortTime)), "14:05");
    EXPECT_EQ(de.DateSeparator(), u".");
    EXPECT_EQ(de.ShortDateOrder(), engine::DateOrder::DayMonthYear);
    EXPECT_EQ(de.MonthName(3), u"M\u00E4rz");
    EXPECT_EQ(de.DayName(DayOfWeek::Tuesday), u"Dienstag");

    // The calendar is proleptic Gregorian, as the platform's: no Julian dates before 1582.
    EXPECT_EQ(us.FormatDate(DateTime(1, 1, 1), DateTimeStyle::LongDate), u"Monday, January 1, 1");
    // The historical switch to the Gregorian calendar skipped 5 to 14 October 1582, so this date
    // exists only when the Gregorian rules are carried back.
    EXPECT_EQ(us.FormatDate(DateTime(1582, 10, 10), DateTimeStyle::LongDate),
              u"Sunday, October 10, 1582");
    // Wall-clock fields are shown as they are, whatever the kind.
    EXPECT_EQ(us.FormatDate(DateTime(2026, 12, 22, 14, 5, 9, engine::DateTimeKind::Utc),
                            DateTimeStyle::LongTime),
              u"2:05:09\u202FPM");

    const Culture ru = Culture::FromName("ru-RU");
    EXPECT_EQ(U8(ru.MonthName(12)), "декабрь");
    // Russian puts the month in the genitive beside a day number, so the two forms differ in their
    // last letter.
    EXPECT_EQ(U8(ru.MonthGenitiveName(12)), "декабря");
    EXPECT_EQ(Culture::FromName("ja-JP").ShortDateOrder(), engine::DateOrder::YearMonthDay);
}

TEST(Culture, NamesAreNormalisedAndUnknownNamesFail) {
    // Underscores become hyphens and letter case is corrected, so different spellings of one
    // culture compare equal.
    EXPECT_EQ(Culture::FromName("de_DE").Name(), "de-DE");
    EXPECT_EQ(Culture::FromName("DE-de").Name(), "de-DE");
    EXPECT_EQ(Culture::FromName("fr").Name(), "fr");
    EXPECT_EQ(Culture::FromName("zh-Hans-CN").IcuLocale(), "zh_Hans_CN");
    EXPECT_EQ(Culture::FromName("de-DE"), Culture::FromName("de_DE"));
    EXPECT_FALSE(Culture::FromName("de-DE") == Culture::FromName("de-AT"));
    // "C" and "de-DE.UTF-8" are refused here although the locale variables may hold such values:
    // the encoding is dropped only when the culture is read from the environment.
    for (const char* bad : {"xx-YY", "C", "de-", "-", "en US", "de-DE.UTF-8", "../de"}) {
        EXPECT_FALSE(Culture::TryFromName(bad).has_value()) << bad;
    }
    // A try block is used because the message and parameter name are checked as well as the type.
    // FAIL catches the case where nothing is thrown.
    try {
        Culture::FromName("xx-YY");
        FAIL() << "no exception";
    } catch (const engine::CultureNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Culture is not supported.");
        EXPECT_EQ(e.ParamName(), "name");
    }
    // Months count from 1, so 13 is the first value past December.
    EXPECT_THROW((void)Culture::Invariant().MonthName(13), engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)Culture::Invariant().DayName(static_cast<DayOfWeek>(7)),
                 engine::ArgumentOutOfRangeException);
}

TEST_F(CurrentCulture, CanBeReplacedAndReset) {
    // Taken before any replacement, as the value that the reset must bring back.
    const Culture fromEnvironment = Culture::Current();
    Culture::SetCurrent(Culture::FromName("de-DE"));
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    // ToString without arguments formats with the current culture, so SetCurrent changes its
    // output throughout the process.
    EXPECT_EQ(DateTime(2026, 12, 22, 14, 5, 9).ToString(), "22.12.26, 14:05:09");
    Culture::SetCurrent(Culture::Invariant());
    EXPECT_TRUE(Culture::Current().IsInvariant());
    Culture::ResetCurrent();
    EXPECT_EQ(Culture::Current(), fromEnvironment);
}

TEST_F(CurrentCulture, FollowsTheEnvironment) {
    // LC_ALL wins over LANG, and the ".UTF-8" ending is dropped before the name is looked up.
    SetLocale("de_DE.UTF-8", nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    SetLocale("", nullptr, "fr_FR.UTF-8");  // an empty variable counts as unset
    EXPECT_EQ(Culture::Current().Name(), "fr-FR");
    // LC_MESSAGES comes between the two: it is used when LC_ALL is unset and still beats LANG.
    SetLocale(nullptr, "ja_JP.UTF-8", "fr_FR.UTF-8");
    EXPECT_EQ(Culture::Current().Name(), "ja-JP");
    SetLocale(nullptr, nullptr, "de_DE@euro");
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
    // The "@latin" modifier selects a script and becomes Latn in the name, whereas "@euro" above
    // is simply dropped.
    SetLocale(nullptr, nullptr, "sr_RS.UTF-8@latin");
    EXPECT_EQ(Culture::Current().Name(), "sr-Latn-RS");
    // A set LC_ALL decides the matter even when it names no known culture: the result is
    // invariant, with no fall back to the German LANG and no exception, unlike FromName("xx-YY").
    for (const char* invariant : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8", ".UTF-8"}) {
        SetLocale(invariant, nullptr, "de_DE.UTF-8");
        EXPECT_TRUE(Culture::Current().IsInvariant()) << invariant;
    }
}
