/*
 * Turns byte arrays into UTF-16 text by choosing a decoder for the requested encoding; the
 * overload without an encoding forwards to the other with UTF16, so both share one switch.
 */
#include "extensions/numbers/specific_array_extensions.h"

#include "engine/errors.h"
#include "extensions/text/text_encodings.h"

namespace Extensions::SpecificArrayExtensions {

std::u16string ConvertToString(std::span<const std::uint8_t> array) {
    return ConvertToString(array, StringExtensions::EncodingTypes::UTF16);
}

std::u16string ConvertToString(std::span<const std::uint8_t> array,
                               StringExtensions::EncodingTypes encoding) {
    switch (encoding) {
        case StringExtensions::EncodingTypes::ASCII:
            return TextDetail::DecodeAscii(array);
        case StringExtensions::EncodingTypes::UTF8:
            return TextDetail::DecodeUtf8(array);
        case StringExtensions::EncodingTypes::UTF16:
            return TextDetail::DecodeUtf16Le(array);
    }
    // Reached only when encoding matches no case, since each case returns its decoded text.
    throw engine::InvalidOperationException("The encoding type is not valid.");
}

}  // namespace Extensions::SpecificArrayExtensions
