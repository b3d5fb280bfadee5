/*
 * Checks the case operations on whole strings by running tables of input and expected output
 * through one shared helper. The operations take a view and return a new string, so a row needs no
 * setup and the order of rows does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/text_encoding.h"
#include "extensions/text/string_extensions.h"

namespace {

namespace SE = Extensions::StringExtensions;

struct CaseRow {
    const char16_t* input;
    const char16_t* expected;
};

// The parameter type also selects the overload: Capitalize and CapitalizeStrict can take a culture
// too, and only the form with a single view matches this pointer.
void ExpectRows(std::u16string (*operation)(std::u16string_view),
                std::initializer_list<CaseRow> rows) {
    for (const CaseRow& row : rows) {
        SCOPED_TRACE(engine::ToUtf8(row.input));
        EXPECT_EQ(operation(row.input), row.expected);
    }
}

TEST(StringCaseTest, Capitalize) {
    ExpectRows(&SE::Capitalize, {{u"", u""},
                                 {u"a", u"A"},
                                 {u"hELLO", u"HELLO"},
                                 {u"élan", u"Élan"},
                                 {u"1abc", u"1abc"},
                                 {u"ß", u"SS"}});  // a full case mapping
    ExpectRows(
        &SE::CapitalizeStrict,
        {{u"", u""}, {u"a", u"A"}, {u"hELLO", u"Hello"}, {u"ÉCOLE", u"École"}, {u"İx", u"İx"}});
}

TEST(StringCaseTest, InvertCaseSwapsLettersOnly) {
    ExpectRows(&SE::InvertCase, {{u"", u""},
                                 {u"Hello World 1!", u"hELLO wORLD 1!"},
                                 {u"ÄöÜ", u"äÖü"},
                                 {u"ß", u"ß"}});  // one character for one
}

TEST(StringCaseTest, CaseStyles) {
    // Blanks, signs and underscores separate words and vanish, and runs of them count as one
    // break. Capitals inside a word are lowered, so "HELLO-world" gives "helloWorld"; input made
    // only of separators gives an empty text.
    ExpectRows(&SE::ToCamelCase, {{u"hello big world", u"helloBigWorld"},
                                  {u"HELLO-world", u"helloWorld"},
                                  {u"  many   blanks, and: signs!", u"manyBlanksAndSigns"},
                                  {u"snake_case_name", u"snakeCaseName"},
                                  {u"", u""},
                                  {u"--", u""},
                                  {u"émile zola", u"émileZola"}});
    ExpectRows(&SE::ToPascalCase, {{u"hello big world", u"HelloBigWorld"},
                                   {u"HELLO-world", u"HelloWorld"},
                                   {u"x", u"X"},
                                   {u"", u""}});
    // In these rows a blank goes before each later character that is not a lower-case letter,
    // digits included. A blank in the input gets one as well, which is why "two words" comes out
    // with two.
    ExpectRows(&SE::ToRegularCase, {{u"helloWorld", u"Hello world"},
                                    {u"ABC", u"A b c"},
                                    {u"", u""},
                                    {u"a", u"A"},
                                    {u"a1b", u"A 1b"},
                                    {u"two words", u"Two  words"}});
}

}  // namespace
