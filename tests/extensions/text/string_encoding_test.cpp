/*
 * Checks the path from text to bytes and back in three encodings, and the digests computed over
 * those bytes. Bad input has two outcomes: characters or bytes that an encoding cannot represent
 * are replaced, while an invalid encoding value raises an exception. The default encodings differ
 * by direction, UTF-8 for encoding and hashing and UTF-16 for decoding, so a round trip must name
 * at least one of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/errors.h"
#include "extensions/numbers/specific_array_extensions.h"
#include "extensions/text/string_extensions.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace SE = Extensions::StringExtensions;
namespace SA = Extensions::SpecificArrayExtensions;
using SE::EncodingTypes;

TEST(StringEncodingTest, EncodesInEachEncoding) {
    const std::u16string text = u"aé€😀";  // one, two, three and four UTF-8 bytes
    EXPECT_EQ(SE::ToByteArray(text),
              (Bytes{0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(SE::ToByteArray(text, EncodingTypes::UTF8), SE::ToByteArray(text));
    // The emoji takes two UTF-16 units but yields a single question mark, so replacement works per
    // code point.
    EXPECT_EQ(SE::ToByteArray(text, EncodingTypes::ASCII), (Bytes{'a', '?', '?', '?'}));
    // UTF-16 is written low byte first and without a byte order mark: € is 0x20AC and becomes AC
    // 20, and the emoji is the pair D83D DE00.
    EXPECT_EQ(SE::ToByteArray(text, EncodingTypes::UTF16),
              (Bytes{0x61, 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(SE::ToByteArray(u""), Bytes{});
}

TEST(StringEncodingTest, LoneSurrogatesBecomeReplacementCharacters) {
    // D800 opens a pair that the b does not complete, and DC00 closes one that was never opened.
    // The string is built unit by unit because such halves cannot be written as ordinary
    // characters.
    const std::u16string text = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    // EF BF BD is the replacement character U+FFFD in UTF-8; in UTF-16 it is FD FF.
    EXPECT_EQ(SE::ToByteArray(text), (Bytes{'a', 0xEF, 0xBF, 0xBD, 'b', 0xEF, 0xBF, 0xBD}));
    EXPECT_EQ(SE::ToByteArray(text, EncodingTypes::UTF16),
              (Bytes{'a', 0, 0xFD, 0xFF, 'b', 0, 0xFD, 0xFF}));
    EXPECT_EQ(SE::ToByteArray(text, EncodingTypes::ASCII), (Bytes{'a', '?', 'b', '?'}));
}

TEST(StringEncodingTest, DecodesInEachEncoding) {
    EXPECT_EQ(SA::ConvertToString(Bytes{0x61, 0x00, 0xAC, 0x20}), u"a€");
    EXPECT_EQ(SA::ConvertToString(Bytes{0x61, 0x00, 0x62}), u"a\uFFFD");  // odd last byte
    EXPECT_EQ(SA::ConvertToString(Bytes{0x00, 0xD8, 0x61, 0x00}, EncodingTypes::UTF16), u"\uFFFDa");
    EXPECT_EQ(SA::ConvertToString(Bytes{0x3D, 0xD8, 0x00, 0xDE}, EncodingTypes::UTF16), u"😀");
    EXPECT_EQ(SA::ConvertToString(Bytes{'h', 0xC3, 0xA9}, EncodingTypes::UTF8), u"hé");
    // ASCII ends at 0x7F, so the byte E9 becomes a question mark when decoding, just as an é does
    // when encoding.
    EXPECT_EQ(SA::ConvertToString(Bytes{'h', 0xE9, 'x'}, EncodingTypes::ASCII), u"h?x");
    // One replacement per maximal ill-formed part: a truncated sequence, a stray continuation.
    EXPECT_EQ(SA::ConvertToString(Bytes{0xE2, 0x82, 'a', 0x80}, EncodingTypes::UTF8),
              u"\uFFFDa\uFFFD");
    EXPECT_EQ(SA::ConvertToString(Bytes{}, EncodingTypes::UTF8), u"");
}

TEST(StringEncodingTest, RoundTripsThroughEachEncoding) {
    const std::u16string text = u"Grüße, 世界 😀";
    EXPECT_EQ(SA::ConvertToString(SE::ToByteArray(text, EncodingTypes::UTF8), EncodingTypes::UTF8),
              text);
    EXPECT_EQ(SA::ConvertToString(SE::ToByteArray(text, EncodingTypes::UTF16)), text);
    // ASCII can round-trip only text within its own range, hence the separate plain word.
    EXPECT_EQ(
        SA::ConvertToString(SE::ToByteArray(u"plain", EncodingTypes::ASCII), EncodingTypes::ASCII),
        u"plain");
}

TEST(StringEncodingTest, UnknownEncodingsFail) {
    // The cast produces a value that no supported encoding has, and encoding, decoding and hashing
    // must all refuse it with the same message.
    const auto bad = static_cast<EncodingTypes>(3);
    for (auto call : {+[](EncodingTypes e) { SE::ToByteArray(u"x", e); },
                      +[](EncodingTypes e) { SA::ConvertToString(Bytes{1}, e); },
                      +[](EncodingTypes e) { SE::MD5(u"x", e); }}) {
        try {
            call(bad);
            ADD_FAILURE() << "no error";
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_EQ(e.Message(), "The encoding type is not valid.");
        }
    }
}

// One text in one encoding with its digests as upper-case hexadecimal; a null sha256 means that
// only MD5 is compared.
struct DigestCase {
    const char16_t* text;
    EncodingTypes encoding;
    const char16_t* md5;
    const char16_t* sha256;
};

TEST(StringEncodingTest, DigestsMatchPublishedVectors) {
    // A digest depends on the bytes, not the characters. "abc" has the same bytes in UTF-8 and
    // ASCII and so the same digests, while UTF-16 doubles them to six bytes and changes both.
    const DigestCase cases[] = {
        {u"", EncodingTypes::UTF8, u"D41D8CD98F00B204E9800998ECF8427E",
         u"E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {u"abc", EncodingTypes::UTF8, u"900150983CD24FB0D6963F7D28E17F72",
         u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {u"abc", EncodingTypes::ASCII, u"900150983CD24FB0D6963F7D28E17F72",
         u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {u"abc", EncodingTypes::UTF16, u"CE1473CF80C6B3FDA8E3DFC006ADC315",
         u"13E228567E8249FCE53337F25D7970DE3BD68AB2653424C7B8F9FD05E33CAEDF"},
        {u"é", EncodingTypes::UTF8, u"66DDCD97CFDEABB2F6FB8A999B4BC76F",
         u"4A99557E4033C3539DE2EB65472017CAD5F9557F7A0625A09F1C3F6E2BA69C4C"},
        {u"é", EncodingTypes::ASCII, u"D1457B72C3FB323A2671125AEF3EAB5D", nullptr},  // "?"
    };
    for (const DigestCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        EXPECT_EQ(SE::MD5AsString(c.text, c.encoding), c.md5);
        // The raw digest has 16 bytes, and the text form writes two hexadecimal digits for each,
        // which makes 32 characters.
        EXPECT_EQ(SE::MD5(c.text, c.encoding).size(), 16u);
        if (c.sha256 != nullptr) {
            EXPECT_EQ(SE::SHA256AsString(c.text, c.encoding), c.sha256);
            EXPECT_EQ(SE::SHA256(c.text, c.encoding).size(), 32u);
        }
    }
    // Leaving out the encoding must match the UTF-8 rows above.
    EXPECT_EQ(SE::MD5AsString(u""), u"D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(SE::SHA256AsString(u"abc"),
              u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // Compares the raw bytes in order with the text form: 0x90, 0x01, 0x50 corresponds to
    // "900150".
    EXPECT_EQ(SE::MD5(u"abc"), (Bytes{0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0, 0xD6, 0x96,
                                      0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72}));
}

}  // namespace
