/*
 * Reads and changes single bits of a byte through one shared mask helper, which also checks the
 * position, so the four bit operations reject a bad one alike.
 */
#include "extensions/numbers/byte_extensions.h"

#include "engine/errors.h"

namespace Extensions::ByteExtensions {
namespace {

std::uint8_t Mask(int pos) {
    if (pos < 0 || pos > 7) {
        throw engine::ArgumentOutOfRangeException("Index must be in the range of 0-7.", "pos");
    }
    return static_cast<std::uint8_t>(1u << pos);
}

}  // namespace

bool IsBitSet(std::uint8_t b, int pos) {
    return (b & Mask(pos)) != 0;
}
std::uint8_t SetBit(std::uint8_t b, int pos) {
    return static_cast<std::uint8_t>(b | Mask(pos));
}
std::uint8_t UnsetBit(std::uint8_t b, int pos) {
    // The complement is taken on an int and has its high bits set; the AND with b clears them. For
    // b = 0xFF and pos = 3 the mask is 8 and the result 0xF7.
    return static_cast<std::uint8_t>(b & ~Mask(pos));
}
std::uint8_t ToggleBit(std::uint8_t b, int pos) {
    return static_cast<std::uint8_t>(b ^ Mask(pos));
}

std::u16string ToBinaryString(std::uint8_t b) {
    std::u16string text(8, u'0');
    for (int bit = 0; bit < 8; ++bit) {
        // Bit 0 lands at index 7, so 5 gives "00000101".
        if ((b >> bit) & 1) text[static_cast<std::size_t>(7 - bit)] = u'1';
    }
    return text;
}

float RemapToFloat(std::uint8_t b, float targetMin, float targetMax) {
    return static_cast<float>(b) * (targetMax - targetMin) / 255.0f + targetMin;
}

}  // namespace Extensions::ByteExtensions
