/*
 * Converts UTF-16 text to and from ASCII, UTF-8 and UTF-16LE bytes, substituting a replacement for
 * what cannot be converted. The UTF-8 functions hand the whole buffer to ICU after narrowing its
 * length to 32 bits; the others loop over the units or bytes themselves. Both UTF-16LE directions
 * pass through the same surrogate repair, so neither lets a lone surrogate out. Exceptions are
 * thrown only on the UTF-8 path, for over-long input or an ICU error.
 */
#include "extensions/text/text_encodings.h"

#include <unicode/ustring.h>

#include <climits>

#include "engine/errors.h"

namespace Extensions::TextDetail {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The quarter limit leaves room for the tripled buffer in EncodeUtf8: at most 536870911 units need
// 1610612733 bytes, which still fits int32_t.
int32_t IcuLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT32_MAX) / 4) {
        throw engine::ArgumentOutOfRangeException("The text is too long to convert.", "s");
    }
    return static_cast<int32_t>(size);
}

// The text with every lone surrogate replaced, so that the UTF-16 form is well formed.
std::u16string Repaired(std::u16string_view s) {
    std::u16string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Stepping over the low half keeps it from being judged alone on the next turn. D83D D83D
        // DE00 becomes FFFD D83D DE00, since only the second high half has a partner.
        if (IsHighSurrogate(out[i]) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(out[i]) || IsLowSurrogate(out[i])) {
            out[i] = kReplacement;
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeAscii(std::u16string_view s) {
    std::vector<std::uint8_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c < 0x80) {
            out.push_back(static_cast<std::uint8_t>(c));
            continue;
        }
        // Without this skip the low half would come round as a character of its own and add a
        // second "?".
        if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) ++i;
        out.push_back(static_cast<std::uint8_t>('?'));
    }
    return out;
}

std::vector<std::uint8_t> EncodeUtf8(std::u16string_view s) {
    if (s.empty()) return {};
    const int32_t length = IcuLength(s.size());
    // Three bytes per unit is the worst case: a surrogate pair takes four bytes for two units, and
    // U+FFFD itself takes three. One call is therefore enough, with no retry for a larger buffer.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(length) * 3);
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(reinterpret_cast<char*>(out.data()), static_cast<int32_t>(out.size()),
                       &written, s.data(), length, kReplacement, nullptr, &status);
    // A result that fills the buffer exactly, such as "€" in three bytes, leaves no room for a
    // terminator; ICU reports that as a warning, which U_FAILURE does not count.
    if (U_FAILURE(status)) {
        throw engine::InvalidOperationException(std::string("UTF-8 encoding failed: ") +
                                                u_errorName(status));
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::vector<std::uint8_t> EncodeUtf16Le(std::u16string_view s) {
    std::u16string units = Repaired(s);
    std::vector<std::uint8_t> out;
    out.reserve(units.size() * 2);
    for (char16_t c : units) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

std::u16string DecodeAscii(std::span<const std::uint8_t> bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes) out.push_back(b < 0x80 ? static_cast<char16_t>(b) : u'?');
    return out;
}

std::u16string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    const int32_t length = IcuLength(bytes.size());
    // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two).
    std::u16string out(bytes.size(), u'\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &written,
                         reinterpret_cast<const char*>(bytes.data()), length, kReplacement, nullptr,
                         &status);
    if (U_FAILURE(status)) {
        throw engine::InvalidOperationException(std::string("UTF-8 decoding failed: ") +
                                                u_errorName(status));
    }
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::u16string DecodeUtf16Le(std::span<const std::uint8_t> bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    std::u16string out = Repaired(units);
    // The bytes 41 00 42 give "A" and then U+FFFD, because the loop stops before a byte without a
    // partner.
    if (bytes.size() % 2 != 0) out.push_back(kReplacement);
    return out;
}

}  // namespace Extensions::TextDetail
