// Text encodings and digests.
#include <openssl/evp.h>

#include "extensions/text/string_extensions.h"
#include "extensions/text/text_encodings.h"

namespace Extensions::StringExtensions {
namespace {

// Hashes the encoded bytes, not the characters, so the same text can have different digests under
// different encodings. Compare digests only when they were made with the same encoding.
std::vector<std::uint8_t> Digest(std::u16string_view s, EncodingTypes encoding,
                                 const EVP_MD* type) {
    const std::vector<std::uint8_t> bytes = ToByteArray(s, encoding);
    // Large enough for any digest of the library; length then receives the size actually written,
    // 16 bytes for MD5 and 32 for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, type, nullptr) != 1) {
        throw engine::InvalidOperationException("The digest could not be computed.");
    }
    return std::vector<std::uint8_t>(digest, digest + length);
}

std::u16string HexText(const std::vector<std::uint8_t>& bytes) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high four bits come first, and each byte gives exactly two digits, so leading zeros
        // are kept: 0x0A becomes "0A", 0xAF becomes "AF".
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

}  // namespace

std::vector<std::uint8_t> ToByteArray(std::u16string_view s) {
    return ToByteArray(s, EncodingTypes::UTF8);
}

std::vector<std::uint8_t> ToByteArray(std::u16string_view s, EncodingTypes encoding) {
    switch (encoding) {
        case EncodingTypes::ASCII:
            return TextDetail::EncodeAscii(s);
        case EncodingTypes::UTF8:
            return TextDetail::EncodeUtf8(s);
        case EncodingTypes::UTF16:
            return TextDetail::EncodeUtf16Le(s);
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer. A
    // new encoding needs its own case above.
    throw engine::InvalidOperationException("The encoding type is not valid.");
}

std::vector<std::uint8_t> MD5(std::u16string_view s) {
    // UTF-8 is the default, as in ToByteArray; changing it here changes the digests of texts with
    // non-ASCII characters.
    return MD5(s, EncodingTypes::UTF8);
}
std::vector<std::uint8_t> MD5(std::u16string_view s, EncodingTypes encodingType) {
    return Digest(s, encodingType, EVP_md5());
}
std::vector<std::uint8_t> SHA256(std::u16string_view s) {
    return SHA256(s, EncodingTypes::UTF8);
}
std::vector<std::uint8_t> SHA256(std::u16string_view s, EncodingTypes encodingType) {
    return Digest(s, encodingType, EVP_sha256());
}

std::u16string MD5AsString(std::u16string_view s) {
    // Twice as many characters as digest bytes: 32 for MD5, 64 for SHA-256.
    return HexText(MD5(s));
}
std::u16string MD5AsString(std::u16string_view s, EncodingTypes encodingType) {
    return HexText(MD5(s, encodingType));
}
std::u16string SHA256AsString(std::u16string_view s) {
    return HexText(SHA256(s));
}
std::u16string SHA256AsString(std::u16string_view s, EncodingTypes encodingType) {
    return HexText(SHA256(s, encodingType));
}

}  // namespace Extensions::StringExtensions
