/*
 * Wraps ICU's case mappings and character classes for UTF-16 text. The whole-text mappings go
 * through one buffer-handling routine that takes the ICU call as a parameter, and the
 * single-character mappings reuse them before falling back to ICU's simple mapping. The class
 * tests look at one 16-bit unit at a time, and trimming builds on the white-space test.
 */
#include "extensions/text/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <climits>

#include "engine/errors.h"

namespace Extensions::TextDetail {
namespace {

using CaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

int32_t CheckedLength(std::u16string_view s) {
    if (s.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw engine::ArgumentOutOfRangeException("The text is too long for case mapping.", "s");
    }
    return static_cast<int32_t>(s.size());
}

// Runs an ICU mapping with the usual preflight: try a buffer the size of the input, grow once to
// the size ICU reports.
template <typename Map>
std::u16string RunMapping(std::u16string_view s, Map map) {
    const int32_t length = CheckedLength(s);
    if (length == 0) return {};
    std::u16string out(s.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = map(out.data(), static_cast<int32_t>(out.size()), s.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(needed), u'\0');
        // ICU functions return at once when status already holds a failure, so the retry needs it
        // cleared.
        status = U_ZERO_ERROR;
        needed = map(out.data(), static_cast<int32_t>(out.size()), s.data(), length, &status);
    }
    if (U_FAILURE(status)) {
        throw engine::InvalidOperationException(std::string("Case mapping failed: ") +
                                                u_errorName(status));
    }
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

// Binds the locale, so that the mapping fits the five-argument call RunMapping makes.
std::u16string MapCase(std::u16string_view s, const char* localeId, CaseMapping mapping) {
    return RunMapping(
        s, [&](UChar* dest, int32_t cap, const UChar* src, int32_t len, UErrorCode* status) {
            return mapping(dest, cap, src, len, localeId, status);
        });
}

}  // namespace

std::u16string UpperCase(std::u16string_view s, const char* localeId) {
    return MapCase(s, localeId, &u_strToUpper);
}

std::u16string LowerCase(std::u16string_view s, const char* localeId) {
    return MapCase(s, localeId, &u_strToLower);
}

// u_strToTitle takes an extra break iterator and so does not fit CaseMapping. Passing nullptr
// makes ICU open the locale's own title-case iterator.
std::u16string TitleCase(std::u16string_view s, const char* localeId) {
    return RunMapping(
        s, [&](UChar* dest, int32_t cap, const UChar* src, int32_t len, UErrorCode* status) {
            return u_strToTitle(dest, cap, src, len, nullptr, localeId, status);
        });
}

char16_t UpperChar(char16_t c, const char* localeId) {
    std::u16string mapped = UpperCase(std::u16string_view(&c, 1), localeId);
    if (mapped.size() == 1) return mapped[0];
    return static_cast<char16_t>(u_toupper(c));
}

char16_t LowerChar(char16_t c, const char* localeId) {
    std::u16string mapped = LowerCase(std::u16string_view(&c, 1), localeId);
    // "İ" (U+0130) lower-cases to two units under the root locale, so the simple mapping answers
    // with a plain "i".
    if (mapped.size() == 1) return mapped[0];
    return static_cast<char16_t>(u_tolower(c));
}

// As in the other class tests here, half of a surrogate pair has the category Cs and gives false,
// even when the pair as a whole is a letter.
bool IsLetter(char16_t c) {
    return u_isalpha(c) != 0;
}
bool IsDigit(char16_t c) {
    return u_isdigit(c) != 0;
}
bool IsLetterOrDigit(char16_t c) {
    return u_isalnum(c) != 0;
}
bool IsLower(char16_t c) {
    return u_islower(c) != 0;
}
bool IsUpper(char16_t c) {
    return u_isupper(c) != 0;
}
// This property includes the no-break space U+00A0, which ICU's u_isWhitespace leaves out, so Trim
// and the white-space split treat it as a blank.
bool IsWhiteSpace(char16_t c) {
    return u_isUWhiteSpace(c) != 0;
}
bool IsPunctuation(char16_t c) {
    return u_ispunct(c) != 0;
}

std::u16string Trim(std::u16string_view s) {
    std::size_t begin = 0;
    // In an all-blank text begin runs up to end, the second loop stops at once, and the result is
    // empty.
    std::size_t end = s.size();
    while (begin < end && IsWhiteSpace(s[begin])) ++begin;
    while (end > begin && IsWhiteSpace(s[end - 1])) --end;
    return std::u16string(s.substr(begin, end - begin));
}

}  // namespace Extensions::TextDetail
