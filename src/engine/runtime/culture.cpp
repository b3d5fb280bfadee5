#include "engine/runtime/culture.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/runtime/date_time_format.h"

namespace engine {

// The initial values serve twice: they are the invariant culture, and they are what remains
// wherever ICU gives no answer for a locale. Changing one changes both. After loading, a record is
// held through a pointer to const, and only its mutable members still change.
struct CultureData {
    std::string name;
    std::string icuLocale;
    bool invariant = false;

    std::u16string decimalSeparator = u".";
    std::u16string groupSeparator = u",";
    std::vector<int> groupSizes{3};
    std::u16string negativeSign = u"-";
    std::u16string positiveSign = u"+";
    std::u16string percentSymbol = u"%";
    std::u16string perMilleSymbol = u"\u2030";
    std::u16string nanSymbol = u"NaN";
    std::u16string positiveInfinity = u"Infinity";
    std::u16string negativeInfinity = u"-Infinity";
    std::u16string currencySymbol = u"\u00A4";
    int numberDigits = 2;
    int percentDigits = 2;
    int currencyDigits = 2;
    // The affixes already contain the symbol and its spacing, so changing percentSymbol or
    // currencySymbol alone does not alter them.
    std::u16string percentPrefix;
    std::u16string percentSuffix = u" %";
    std::u16string currencyPrefix = u"\u00A4";
    std::u16string currencySuffix;

    std::u16string dateSeparator = u"/";
    std::u16string timeSeparator = u":";
    std::u16string am = u"AM";
    std::u16string pm = u"PM";
    std::u16string era = u"A.D.";
    std::array<std::u16string, 12> months{u"January",   u"February", u"March",    u"April",
                                          u"May",       u"June",     u"July",     u"August",
                                          u"September", u"October",  u"November", u"December"};
    std::array<std::u16string, 12> abbreviatedMonths{u"Jan", u"Feb", u"Mar", u"Apr",
                                                     u"May", u"Jun", u"Jul", u"Aug",
                                                     u"Sep", u"Oct", u"Nov", u"Dec"};
    // Copies the array above, so it must stay declared after it. The two differ only once ICU
    // supplies inflected names.
    std::array<std::u16string, 12> genitiveMonths = months;
    std::array<std::u16string, 12> abbreviatedGenitiveMonths = abbreviatedMonths;
    std::array<std::u16string, 7> days{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                       u"Thursday", u"Friday", u"Saturday"};
    std::array<std::u16string, 7> abbreviatedDays{u"Sun", u"Mon", u"Tue", u"Wed",
                                                  u"Thu", u"Fri", u"Sat"};
    DateOrder order = DateOrder::MonthDayYear;

    // ICU formatters per style, opened on first use. udat_format changes the formatter's calendar,
    // so calls are serialised.
    mutable std::mutex mutex;
    // One slot for each DateTimeStyle value, used as the index: a new style needs a longer array.
    mutable std::array<UDateFormat*, 10> formats{};

    CultureData() = default;
    // The destructor closes the formatters, so a copied record would close the same ones twice.
    CultureData(const CultureData&) = delete;
    CultureData& operator=(const CultureData&) = delete;
    ~CultureData() {
        for (UDateFormat* f : formats) {
            if (f != nullptr) udat_close(f);
        }
    }
};

namespace {

// Calls an ICU function of the (buffer, capacity, status) shape and returns its text, or an empty
// text when it fails.
template <class F>
std::u16string IcuText(F&& call) {
    UErrorCode status = U_ZERO_ERROR;
    // A first try with 64 units. When the text is longer ICU reports the full length, so the
    // second try has exact room: 100 units need 101 with the terminator.
    std::u16string buffer(64, u'\0');
    int32_t n = call(buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // ICU functions do nothing when status already holds a failure, so it has to be cleared
        // before the second call.
        status = U_ZERO_ERROR;
        buffer.assign(static_cast<std::size_t>(n) + 1, u'\0');
        n = call(buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    }
    // A text that just fills the buffer without its terminator is an ICU warning, not a failure,
    // and is kept.
    if (U_FAILURE(status) || n < 0) return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

std::u16string Symbol(const UNumberFormat* format, UNumberFormatSymbol symbol,
                      const std::u16string& fallback) {
    std::u16string s = IcuText([&](UChar* b, int32_t c, UErrorCode* st) {
        return unum_getSymbol(format, symbol, b, c, st);
    });
    return s.empty() ? fallback : s;
}

// The separators count as digits, so that "#,##0.00" is one unbroken run.
bool IsPatternDigit(char16_t c) {
    return c == u'#' || c == u'@' || c == u',' || c == u'.' || (c >= u'0' && c <= u'9');
}

// The literal text before and after the digits of a number pattern's positive part, with "%" and
// "¤" replaced by the culture's symbols and quotes resolved.
void AffixesOf(std::u16string_view pattern, const std::u16string& percent,
               const std::u16string& currency, std::u16string& prefix, std::u16string& suffix) {
    prefix.clear();
    suffix.clear();
    bool quoted = false;
    bool seenDigits = false;
    std::u16string pending;  // text after digits, kept until no more digits follow
    // Take "#,##0.00 ¤" with the currency "€": the digits leave prefix empty, then the space and
    // the sign gather in pending, and suffix becomes " €".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        std::u16string* target = seenDigits ? &pending : &prefix;
        if (c == u'\'') {
            // Two quotes in a row stand for one literal quote, inside quoted text as well as
            // outside; a single one only opens or closes quoting.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                *target += u'\'';
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        if (quoted) {
            *target += c;
            continue;
        }
        // The negative pattern starts here. Quoted text was dealt with above, so a semicolon
        // inside quotes does not end the loop.
        if (c == u';') break;
        if (IsPatternDigit(c)) {
            seenDigits = true;
            // More digits follow, so the text gathered so far lay between digits and is no suffix.
            pending.clear();
            continue;
        }
        // A run of currency signs, whose length selects the form of the currency in ICU patterns,
        // collapses to a single symbol.
        if (c == u'%') {
            *target += percent;
        } else if (c == u'\u00A4') {
            while (i + 1 < pattern.size() && pattern[i + 1] == u'\u00A4') ++i;
            *target += currency;
        } else {
            *target += c;
        }
    }
    // A pattern with no digits at all leaves its whole text in prefix and an empty suffix.
    suffix = pending;
}

std::u16string PatternOf(const UNumberFormat* format) {
    return IcuText([&](UChar* b, int32_t c, UErrorCode* st) {
        // false asks for the unlocalised pattern, in which the digits, separators and semicolon
        // are the ASCII ones that AffixesOf looks for.
        return unum_toPattern(format, false, b, c, st);
    });
}

std::u16string DatePatternOf(const UDateFormat* format) {
    return IcuText([&](UChar* b, int32_t c, UErrorCode* st) {
        return udat_toPattern(format, false, b, c, st);
    });
}

// Literal runs of an ICU date pattern, in order, each with the field letters on either side.
struct PatternLiteral {
    char16_t before;
    std::u16string text;
    char16_t after;
};

// For "dd.MM.y" the result is {d, ".", M} and {M, ".", y}. Text before the first field or after
// the last has a field on one side only and is left out.
std::vector<PatternLiteral> LiteralsOf(std::u16string_view pattern) {
    std::vector<PatternLiteral> out;
    char16_t lastField = 0;
    std::u16string text;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                text += u'\'';
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        // Quoted letters are text: "d 'de' MMMM" yields the run " de " between d and M.
        const bool letter = !quoted && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
        if (letter) {
            // Repeated letters of one field have no text between them, so they add no entry.
            if (!text.empty() && lastField != 0) out.push_back({lastField, text, c});
            text.clear();
            lastField = c;
        } else {
            text += c;
        }
    }
    return out;
}

std::u16string Trimmed(std::u16string s) {
    // The no-break space and the narrow no-break space count as blanks too. Text made only of
    // blanks comes back empty, which the callers treat as having no separator.
    auto blank = [](char16_t c) { return c == u' ' || c == u'\u00A0' || c == u'\u202F'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && blank(s[start])) ++start;
    return s.substr(start);
}

bool IsDateField(char16_t c) {
    // L is the standalone form of the month, which a pattern may use in place of M.
    return c == u'y' || c == u'M' || c == u'L' || c == u'd';
}

// Returns a formatter that the caller must close, or null when ICU cannot open one. The time style
// comes before the date style, as in udat_open, and pattern counts only with UDAT_PATTERN. The
// zone is fixed to UTC because FormatDate passes wall-clock times as if they were UTC.
UDateFormat* OpenDateFormat(UDateFormatStyle time, UDateFormatStyle date, const char* locale,
                            const std::u16string* pattern = nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* f = udat_open(time, date, locale, u"UTC", -1, pattern ? pattern->data() : nullptr,
                               pattern ? static_cast<int32_t>(pattern->size()) : 0, &status);
    if (U_FAILURE(status)) {
        if (f != nullptr) udat_close(f);
        return nullptr;
    }
    // The platform's calendar is proleptic Gregorian: no Julian dates before 1582.
    status = U_ZERO_ERROR;
    // The formatter's own calendar can only be read, so a clone is changed and set back; the
    // formatter copies it, and the clone is closed here. -1e300 milliseconds puts the change of
    // calendars before any date in use. For a calendar that is not Gregorian the call fails and
    // the formatter keeps the calendar it had.
    UCalendar* calendar = ucal_clone(udat_getCalendar(f), &status);
    if (U_SUCCESS(status)) {
        ucal_setGregorianChange(calendar, -1e300, &status);
        if (U_SUCCESS(status)) udat_setCalendar(f, calendar);
        ucal_close(calendar);
    }
    return f;
}

std::shared_ptr<CultureData> MakeInvariant() {
    auto d = std::make_shared<CultureData>();
    d->invariant = true;
    return d;
}

// Fills a record for a canonical ICU id. Each formatter is opened, read and closed by itself, so
// one that fails leaves the defaults for its own part and the rest still loads.
std::shared_ptr<CultureData> LoadFromIcu(const std::string& localeId) {
    auto d = std::make_shared<CultureData>();
    d->icuLocale = localeId;
    {
        UErrorCode status = U_ZERO_ERROR;
        char tag[ULOC_FULLNAME_CAPACITY] = {};
        // ICU ids use underscores and culture names hyphens: de_DE becomes de-DE. The zeroed
        // buffer with its last byte held back keeps the tag terminated.
        uloc_toLanguageTag(localeId.c_str(), tag, sizeof tag - 1, false, &status);
        d->name = U_SUCCESS(status) ? tag : localeId;
    }
    const char* loc = localeId.c_str();

    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* decimal = unum_open(UNUM_DECIMAL, nullptr, 0, loc, nullptr, &status);
    if (U_SUCCESS(status)) {
        d->decimalSeparator = Symbol(decimal, UNUM_DECIMAL_SEPARATOR_SYMBOL, u".");
        d->groupSeparator = Symbol(decimal, UNUM_GROUPING_SEPARATOR_SYMBOL, u",");
        d->negativeSign = Symbol(decimal, UNUM_MINUS_SIGN_SYMBOL, u"-");
        d->positiveSign = Symbol(decimal, UNUM_PLUS_SIGN_SYMBOL, u"+");
        d->percentSymbol = Symbol(decimal, UNUM_PERCENT_SYMBOL, u"%");
        d->perMilleSymbol = Symbol(decimal, UNUM_PERMILL_SYMBOL, u"\u2030");
        d->nanSymbol = Symbol(decimal, UNUM_NAN_SYMBOL, u"NaN");
        // The fallback here is the infinity sign, not the word that the invariant culture uses.
        // The negative form is put together from the culture's own minus sign.
        d->positiveInfinity = Symbol(decimal, UNUM_INFINITY_SYMBOL, u"\u221E");
        d->negativeInfinity = d->negativeSign + d->positiveInfinity;
        // The primary size is the group next to the decimal separator, the secondary size that of
        // the groups further left: 3 and 2 give 12,34,567. A primary size of 0 or less means no
        // grouping and an empty list; a secondary size that is missing or equal adds nothing.
        const int primary = unum_getAttribute(decimal, UNUM_GROUPING_SIZE);
        const int secondary = unum_getAttribute(decimal, UNUM_SECONDARY_GROUPING_SIZE);
        if (primary <= 0) {
            d->groupSizes = {};
        } else if (secondary > 0 && secondary != primary) {
            d->groupSizes = {primary, secondary};
        } else {
            d->groupSizes = {primary};
        }
    }
    if (decimal != nullptr) unum_close(decimal);

    // Cleared because a failure left over from the decimal formatter would make this open fail as
    // well.
    status = U_ZERO_ERROR;
    UNumberFormat* currency = unum_open(UNUM_CURRENCY, nullptr, 0, loc, nullptr, &status);
    if (U_SUCCESS(status)) {
        d->currencySymbol = Symbol(currency, UNUM_CURRENCY_SYMBOL, u"\u00A4");
        // The count follows the locale's currency, such as 2 for the euro and 0 for the yen, and
        // is held within 0 to 9.
        d->currencyDigits = std::clamp(unum_getAttribute(currency, UNUM_FRACTION_DIGITS), 0, 9);
    }
    if (U_SUCCESS(status)) {
        // The symbol is copied into the affixes, so currencySymbol has to be set before this.
        AffixesOf(PatternOf(currency), d->percentSymbol, d->currencySymbol, d->currencyPrefix,
                  d->currencySuffix);
    }
    if (currency != nullptr) unum_close(currency);

    status = U_ZERO_ERROR;
    UNumberFormat* percent = unum_open(UNUM_PERCENT, nullptr, 0, loc, nullptr, &status);
    if (U_SUCCESS(status)) {
        // percentSymbol was read from the decimal formatter, so that block must run before this
        // one.
        AffixesOf(PatternOf(percent), d->percentSymbol, d->currencySymbol, d->percentPrefix,
                  d->percentSuffix);
    }
    if (percent != nullptr) unum_close(percent);

    // Only names are read from this formatter, and they do not depend on its styles.
    UDateFormat* symbols = OpenDateFormat(UDAT_DEFAULT, UDAT_DEFAULT, loc);
    if (symbols != nullptr) {
        auto get = [&](UDateFormatSymbolType type, int index) {
            return IcuText([&](UChar* b, int32_t c, UErrorCode* st) {
                return udat_getSymbols(symbols, type, index, b, c, st);
            });
        };
        auto setIfAny = [](std::u16string& target, std::u16string value) {
            // An empty answer keeps the English default instead of blanking the name.
            if (!value.empty()) target = std::move(value);
        };
        for (int m = 0; m < 12; ++m) {
            // Standalone names are for a month by itself, the others for a month within a date.
            // They differ in languages that inflect month names, such as Russian "январь" and
            // "января".
            setIfAny(d->months[m], get(UDAT_STANDALONE_MONTHS, m));
            setIfAny(d->abbreviatedMonths[m], get(UDAT_STANDALONE_SHORT_MONTHS, m));
            setIfAny(d->genitiveMonths[m], get(UDAT_MONTHS, m));
            setIfAny(d->abbreviatedGenitiveMonths[m], get(UDAT_SHORT_MONTHS, m));
        }
        for (int w = 0; w < 7; ++w) {
            // ICU numbers weekdays from 1 for Sunday, while the arrays here start at 0.
            setIfAny(d->days[w], get(UDAT_STANDALONE_WEEKDAYS, w + 1));
            setIfAny(d->abbreviatedDays[w], get(UDAT_STANDALONE_SHORT_WEEKDAYS, w + 1));
        }
        setIfAny(d->am, get(UDAT_AM_PMS, 0));
        setIfAny(d->pm, get(UDAT_AM_PMS, 1));
        // In the Gregorian calendar, index 0 is the era before year 1 and index 1 the era that
        // follows.
        setIfAny(d->era, get(UDAT_ERAS, 1));
        udat_close(symbols);
    }

    if (UDateFormat* shortDate = OpenDateFormat(UDAT_NONE, UDAT_SHORT, loc)) {
        // The separator and the field order are both read out of the pattern: "dd.MM.yy" gives "."
        // and DayMonthYear.
        const std::u16string pattern = DatePatternOf(shortDate);
        udat_close(shortDate);
        for (const PatternLiteral& lit : LiteralsOf(pattern)) {
            if (IsDateField(lit.before) && IsDateField(lit.after)) {
                // Only the first run between two date fields counts: ". " from "d. M. y" is
                // trimmed to ".". If nothing but blanks stood there, the default separator stays.
                std::u16string sep = Trimmed(lit.text);
                if (!sep.empty()) d->dateSeparator = sep;
                break;
            }
        }
        const auto y = pattern.find(u'y');
        auto m = pattern.find(u'M');
        if (m == std::u16string::npos) m = pattern.find(u'L');
        const auto day = pattern.find(u'd');
        // With a field missing, the order keeps its default.
        if (y != std::u16string::npos && m != std::u16string::npos && day != std::u16string::npos) {
            // Year first is tested before day against month, since "y/d/M" would otherwise pass as
            // day first. What remains, such as "M/d/yy", is month first.
            if (y < m && y < day) {
                d->order = DateOrder::YearMonthDay;
            } else if (day < m) {
                d->order = DateOrder::DayMonthYear;
            } else {
                d->order = DateOrder::MonthDayYear;
            }
        }
    }
    if (UDateFormat* shortTime = OpenDateFormat(UDAT_SHORT, UDAT_NONE, loc)) {
        const std::u16string pattern = DatePatternOf(shortTime);
        udat_close(shortTime);
        for (const PatternLiteral& lit : LiteralsOf(pattern)) {
            // The four letters are ICU's 12-hour and 24-hour fields. "H:mm" gives ":", and "HH 'h'
            // mm" gives "h" after trimming.
            if ((lit.before == u'H' || lit.before == u'h' || lit.before == u'K' ||
                 lit.before == u'k') &&
                lit.after == u'm') {
                std::u16string sep = Trimmed(lit.text);
                if (!sep.empty()) d->timeSeparator = sep;
                break;
            }
        }
    }
    return d;
}

// Whether ICU has data for some locale of the language: an installed locale id begins with its
// language subtag. A scan of the ids with no parse of each (this runs at every start).
bool LanguageAvailable(const char* lang) {
    const std::size_t n = std::strlen(lang);
    if (n == 0) return false;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* id = uloc_getAvailable(i);
        if (id && std::strncmp(id, lang, n) == 0 && (id[n] == 0 || id[n] == '_')) return true;
    }
    return false;
}

// The canonical ICU id of a culture name, or none when ICU has no data for its language.
std::optional<std::string> IcuIdFor(std::string_view name) {
    if (name.empty() || name.size() >= ULOC_FULLNAME_CAPACITY - 1) return std::nullopt;
    const std::string input(name);
    if (input.find('\0') != std::string::npos) return std::nullopt;
    for (char c : input) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return std::nullopt;
    }
    char id[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    if (input.find('_') != std::string::npos) {
        uloc_canonicalize(input.c_str(), id, sizeof id - 1, &status);
    } else {
        int32_t parsed = 0;
        uloc_forLanguageTag(input.c_str(), id, sizeof id - 1, &parsed, &status);
        if (parsed != static_cast<int32_t>(input.size())) return std::nullopt;
    }
    if (U_FAILURE(status) || id[0] == 0) return std::nullopt;
    char lang[ULOC_LANG_CAPACITY] = {};
    status = U_ZERO_ERROR;
    uloc_getLanguage(id, lang, sizeof lang - 1, &status);
    if (U_FAILURE(status) || !LanguageAvailable(lang)) return std::nullopt;
    return std::string(id);
}

std::mutex gCacheMutex;

std::shared_ptr<const CultureData> CachedData(const std::string& id) {
    static std::map<std::string, std::shared_ptr<const CultureData>> cache;
    // Held while loading as well, so two threads asking for the same new id load it once; requests
    // for other ids wait meanwhile.
    std::lock_guard<std::mutex> lock(gCacheMutex);
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    auto data = LoadFromIcu(id);
    // Names can come from outside input; past a few hundred cultures, stop keeping new ones.
    if (cache.size() < 256) cache.emplace(id, data);
    // A record that was not kept lives as long as something holds it, and the next request for its
    // id loads another.
    return data;
}

const std::shared_ptr<const CultureData>& InvariantData() {
    static const std::shared_ptr<const CultureData> data = MakeInvariant();
    return data;
}

std::shared_ptr<const CultureData> EnvironmentData() {
    // The POSIX order, where a variable set to the empty text counts as unset (ICU alone would
    // read an empty LC_ALL as the root locale); with none set, ICU's own default.
    const char* id = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != 0) {
            id = value;
            break;
        }
    }
    if (id == nullptr) id = uloc_getDefault();
    if (id == nullptr || id[0] == 0) return InvariantData();
    // "language_TERRITORY.codeset@modifier": the codeset does not matter here, and of the
    // modifiers only "@latin" (a script) names a different culture.
    std::string posix(id);
    const std::size_t at = posix.find('@');
    const bool latin =
        at != std::string::npos && posix.compare(at + 1, std::string::npos, "latin") == 0;
    posix = posix.substr(0, std::min(at, posix.find('.')));
    if (latin) {
        const std::size_t underscore = posix.find('_');
        posix.insert(underscore == std::string::npos ? posix.size() : underscore, "_Latn");
    }
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(posix.c_str(), canonical, sizeof canonical - 1, &status);
    // ICU reports the C and POSIX locales as en_US_POSIX; the platform makes those invariant.
    if (U_FAILURE(status) || std::string_view(canonical) == "en_US_POSIX" ||
        std::string_view(canonical) == "root") {
        return InvariantData();
    }
    char lang[ULOC_LANG_CAPACITY] = {};
    uloc_getLanguage(canonical, lang, sizeof lang - 1, &status);
    if (U_FAILURE(status) || !LanguageAvailable(lang)) return InvariantData();
    return CachedData(canonical);
}

// Taken before gCacheMutex when Current or ResetCurrent loads a culture. CachedData never takes
// this one, so the order is the same everywhere; code run under gCacheMutex must not ask for the
// current culture.
std::mutex gCurrentMutex;
std::shared_ptr<const CultureData> gCurrent;

}  // namespace

Culture Culture::Invariant() {
    return Culture(InvariantData());
}

Culture Culture::Current() {
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    // Null until the first use or an explicit SetCurrent, so a program that sets its culture first
    // never reads the environment here.
    if (!gCurrent) gCurrent = EnvironmentData();
    return Culture(gCurrent);
}

void Culture::SetCurrent(const Culture& culture) {
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    // Replaces the pointer, not the record: a Culture obtained earlier keeps the conventions it
    // had.
    gCurrent = culture.data_;
}

void Culture::ResetCurrent() {
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    // Reads the variables again at once, so changes made to them since the last reading take
    // effect.
    gCurrent = EnvironmentData();
}

std::optional<Culture> Culture::TryFromName(std::string_view name) {
    // Handled before the lookup, because IcuIdFor refuses an empty name.
    if (name.empty()) return Invariant();
    auto id = IcuIdFor(name);
    if (!id) return std::nullopt;
    return Culture(CachedData(*id));
}

Culture Culture::FromName(std::string_view name) {
    auto culture = TryFromName(name);
    if (!culture) throw CultureNotFoundException("Culture is not supported.", "name");
    return *culture;
}

// Like the other getters that return a reference, this one points into the shared record, so the
// reference is good only while something still holds that record.
const std::string& Culture::Name() const {
    return data_->name;
}
const std::string& Culture::IcuLocale() const {
    return data_->icuLocale;
}
bool Culture::IsInvariant() const {
    return data_->invariant;
}

const std::u16string& Culture::NumberDecimalSeparator() const {
    return data_->decimalSeparator;
}
const std::u16string& Culture::NumberGroupSeparator() const {
    return data_->groupSeparator;
}
const std::vector<int>& Culture::NumberGroupSizes() const {
    return data_->groupSizes;
}
const std::u16string& Culture::NegativeSign() const {
    return data_->negativeSign;
}
const std::u16string& Culture::PositiveSign() const {
    return data_->positiveSign;
}
const std::u16string& Culture::PercentSymbol() const {
    return data_->percentSymbol;
}
const std::u16string& Culture::PerMilleSymbol() const {
    return data_->perMilleSymbol;
}
const std::u16string& Culture::NaNSymbol() const {
    return data_->nanSymbol;
}
const std::u16string& Culture::PositiveInfinitySymbol() const {
    return data_->positiveInfinity;
}
const std::u16string& Culture::NegativeInfinitySymbol() const {
    return data_->negativeInfinity;
}
const std::u16string& Culture::CurrencySymbol() const {
    return data_->currencySymbol;
}
// LoadFromIcu sets neither this nor the percent digits, so both are 2 in every culture; only the
// currency digits vary.
int Culture::NumberDecimalDigits() const {
    return data_->numberDigits;
}
int Culture::PercentDecimalDigits() const {
    return data_->percentDigits;
}
int Culture::CurrencyDecimalDigits() const {
    return data_->currencyDigits;
}
const std::u16string& Culture::PercentPrefix() const {
    return data_->percentPrefix;
}
const std::u16string& Culture::PercentSuffix() const {
    return data_->percentSuffix;
}
const std::u16string& Culture::CurrencyPrefix() const {
    return data_->currencyPrefix;
}
const std::u16string& Culture::CurrencySuffix() const {
    return data_->currencySuffix;
}

const std::u16string& Culture::DateSeparator() const {
    return data_->dateSeparator;
}
const std::u16string& Culture::TimeSeparator() const {
    return data_->timeSeparator;
}
const std::u16string& Culture::AMDesignator() const {
    return data_->am;
}
const std::u16string& Culture::PMDesignator() const {
    return data_->pm;
}

namespace {
std::size_t MonthIndex(int month) {
    // Months count from 1 and the arrays from 0. Without the check, 0 or 13 would index outside
    // the array.
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("Month must be between one and twelve.", "month");
    }
    return static_cast<std::size_t>(month - 1);
}
std::size_t DayIndex(DayOfWeek day) {
    const int d = static_cast<int>(day);
    // An enum can be cast from any number, so the range is checked here. The day arrays start with
    // Sunday, and the enum's values have to follow that order.
    if (d < 0 || d > 6) {
        throw ArgumentOutOfRangeException(
            "The DayOfWeek enumeration must be in the range 0 through 6.", "dayofweek");
    }
    return static_cast<std::size_t>(d);
}
}  // namespace

const std::u16string& Culture::MonthName(int month) const {
    return data_->months[MonthIndex(month)];
}
const std::u16string& Culture::AbbreviatedMonthName(int month) const {
    return data_->abbreviatedMonths[MonthIndex(month)];
}
const std::u16string& Culture::MonthGenitiveName(int month) const {
    return data_->genitiveMonths[MonthIndex(month)];
}
const std::u16string& Culture::AbbreviatedMonthGenitiveName(int month) const {
    return data_->abbreviatedGenitiveMonths[MonthIndex(month)];
}
const std::u16string& Culture::DayName(DayOfWeek day) const {
    return data_->days[DayIndex(day)];
}
const std::u16string& Culture::AbbreviatedDayName(DayOfWeek day) const {
    return data_->abbreviatedDays[DayIndex(day)];
}
const std::u16string& Culture::EraName() const {
    return data_->era;
}
DateOrder Culture::ShortDateOrder() const {
    return data_->order;
}

// The invariant culture goes through fixed patterns and takes no lock; any other uses an ICU
// formatter for the style, opened on first use and kept in the record.
std::u16string Culture::FormatDate(const DateTime& value, DateTimeStyle style) const {
    if (data_->invariant) {
        // The platform's fixed invariant patterns.
        static constexpr std::u16string_view kPatterns[] = {
            u"MM/dd/yyyy",       u"dddd, dd MMMM yyyy",       u"HH:mm",
            u"HH:mm:ss",         u"dddd, dd MMMM yyyy HH:mm", u"dddd, dd MMMM yyyy HH:mm:ss",
            u"MM/dd/yyyy HH:mm", u"MM/dd/yyyy HH:mm:ss",      u"MMMM dd",
            u"yyyy MMMM",
        };
        // The style's value picks the pattern, so the table must stay in the order of
        // DateTimeStyle.
        return detail::FormatDateTimePattern(value, kPatterns[static_cast<int>(style)], *this);
    }
    const auto index = static_cast<std::size_t>(style);
    // Held until the text is made, not just while opening, because each Culture on this record
    // shares the formatter.
    std::lock_guard<std::mutex> lock(data_->mutex);
    // A reference to the slot, so the assignments below store the formatter for later calls. A
    // failed open leaves it null, and the next call tries again.
    UDateFormat*& format = data_->formats[index];
    if (format == nullptr) {
        const char* loc = data_->icuLocale.c_str();
        switch (style) {
            case DateTimeStyle::ShortDate:
                format = OpenDateFormat(UDAT_NONE, UDAT_SHORT, loc);
                break;
            case DateTimeStyle::LongDate:
                format = OpenDateFormat(UDAT_NONE, UDAT_FULL, loc);
                break;
            case DateTimeStyle::ShortTime:
                format = OpenDateFormat(UDAT_SHORT, UDAT_NONE, loc);
                break;
            case DateTimeStyle::LongTime:
                // The medium time style shows the seconds that the short one leaves out; the Full
                // and General pairs below differ in the same way.
                format = OpenDateFormat(UDAT_MEDIUM, UDAT_NONE, loc);
                break;
            case DateTimeStyle::FullShortTime:
                format = OpenDateFormat(UDAT_SHORT, UDAT_FULL, loc);
                break;
            case DateTimeStyle::Full:
                format = OpenDateFormat(UDAT_MEDIUM, UDAT_FULL, loc);
                break;
            case DateTimeStyle::GeneralShortTime:
                format = OpenDateFormat(UDAT_SHORT, UDAT_SHORT, loc);
                break;
            case DateTimeStyle::General:
                format = OpenDateFormat(UDAT_MEDIUM, UDAT_SHORT, loc);
                break;
            case DateTimeStyle::MonthDay:
            case DateTimeStyle::YearMonth: {
                // ICU's date styles include none for a month with only a day or a year, so the
                // generator turns a skeleton, which names the wanted fields, into the locale's own
                // pattern: MMMMd may become "MMMM d" or "d. MMMM".
                UErrorCode status = U_ZERO_ERROR;
                UDateTimePatternGenerator* generator = udatpg_open(loc, &status);
                if (U_SUCCESS(status)) {
                    const std::u16string_view skeleton =
                        style == DateTimeStyle::MonthDay ? u"MMMMd" : u"yMMMM";
                    const std::u16string pattern =
                        IcuText([&](UChar* b, int32_t c, UErrorCode* st) {
                            return udatpg_getBestPattern(generator, skeleton.data(),
                                                         static_cast<int32_t>(skeleton.size()), b,
                                                         c, st);
                        });
                    if (!pattern.empty())
                        format = OpenDateFormat(UDAT_PATTERN, UDAT_PATTERN, loc, &pattern);
                }
                if (generator != nullptr) udatpg_close(generator);
                break;
            }
        }
        if (format == nullptr) {
            throw InvalidOperationException("The culture " + data_->name + " has no date formats.");
        }
    }
    // Wall-clock milliseconds, read in UTC so that the fields come out unchanged.
    const std::int64_t sinceEpoch = value.Ticks() - DateTime::UnixEpochTicks;
    std::int64_t millis = sinceEpoch / TimeSpan::TicksPerMillisecond;
    // Division cuts toward zero, so a time before 1970 with a remainder needs one less to round
    // down: -1 tick gives 0, then -1, the last millisecond of 1969.
    if (sinceEpoch % TimeSpan::TicksPerMillisecond < 0) --millis;
    // A failure at this point yields an empty text, unlike a formatter that cannot be opened,
    // which throws.
    return IcuText([&](UChar* b, int32_t c, UErrorCode* st) {
        return udat_format(format, static_cast<UDate>(millis), b, c, nullptr, st);
    });
}

}  // namespace engine
