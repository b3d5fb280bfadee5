// Case changes and case styles.
#include "extensions/text/char_extensions.h"
#include "extensions/text/string_extensions.h"
#include "extensions/text/unicode_text.h"

namespace Extensions::StringExtensions {
namespace {

// An empty text returns early; otherwise the first UTF-16 unit is upper-cased and the rest is
// appended. With strict the rest is lower-cased too: "hELLO" gives "Hello", without it "HELLO".
std::u16string CapitalizeIn(std::u16string_view s, const char* localeId, bool strict) {
    if (s.empty()) return {};
    // UpperCase returns a text, so its result is appended to, not written back over one character,
    // and may have any length.
    std::u16string result = TextDetail::UpperCase(s.substr(0, 1), localeId);
    if (strict) {
        result += TextDetail::LowerCase(s.substr(1), localeId);
    } else {
        result += s.substr(1);
    }
    return result;
}

// Lower-casing comes first, so capitals inside a word are not kept and do not start a new word:
// "fooBar baz" yields "Foobar" and "Baz".
std::vector<std::u16string> CaseStyleWords(std::u16string_view s) {
    return SplitWords(TextDetail::TitleCase(TextDetail::LowerCase(s)));
}

}  // namespace

std::u16string Capitalize(std::u16string_view s) {
    return CapitalizeIn(s, TextDetail::kInvariantLocale, false);
}

std::u16string CapitalizeStrict(std::u16string_view s) {
    return CapitalizeIn(s, TextDetail::kInvariantLocale, true);
}

std::u16string Capitalize(std::u16string_view s, const engine::Culture& cultureInfo) {
    // The string behind c_str() lives until the end of this full expression, which covers the
    // call; do not store the pointer in a variable first.
    return CapitalizeIn(s, cultureInfo.IcuLocale().c_str(), false);
}

std::u16string CapitalizeStrict(std::u16string_view s, const engine::Culture& cultureInfo) {
    return CapitalizeIn(s, cultureInfo.IcuLocale().c_str(), true);
}

std::u16string InvertCase(std::u16string_view s) {
    std::u16string result(s);
    for (char16_t& c : result) {
        // The else-if matters: a character that was just lowered must not be tested again and
        // raised back.
        if (CharExtensions::IsUpper(c)) {
            c = CharExtensions::ToLower(c);
        } else if (CharExtensions::IsLower(c)) {
            c = CharExtensions::ToUpper(c);
        }
    }
    return result;
}

std::u16string ToCamelCase(std::u16string_view s) {
    std::vector<std::u16string> words = CaseStyleWords(s);
    std::u16string result;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The words arrive title-cased, so the first has to be lowered again: "hello big world"
        // gives "helloBigWorld".
        result += i == 0 ? TextDetail::LowerCase(words[i]) : CapitalizeStrict(words[i]);
    }
    return result;
}

std::u16string ToPascalCase(std::u16string_view s) {
    std::u16string result;
    for (const std::u16string& word : CaseStyleWords(s)) result += CapitalizeStrict(word);
    return result;
}

std::u16string ToRegularCase(std::u16string_view s) {
    if (s.empty()) return {};
    std::u16string result;
    // Worst case: each character after the first brings a blank with it.
    result.reserve(s.size() * 2);
    result.push_back(CharExtensions::ToUpper(s[0]));
    for (std::size_t i = 1; i < s.size(); ++i) {
        // Whatever is not a lower-case letter opens a new word, digits included: "HelloWorld2"
        // gives "Hello world 2".
        if (CharExtensions::IsLower(s[i])) {
            result.push_back(s[i]);
        } else {
            result.push_back(u' ');
            result.push_back(CharExtensions::ToLower(s[i]));
        }
    }
    return result;
}

}  // namespace Extensions::StringExtensions
