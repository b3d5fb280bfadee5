#pragma once
// Bit operations on bytes. Bit positions run from 0 (lowest) to 7; another position fails with an
// argument-out-of-range error for "pos" ("Index must be in the range of 0-7.").
#include <cstdint>
#include <string>

namespace Extensions::ByteExtensions {

bool IsBitSet(std::uint8_t b, int pos);
std::uint8_t SetBit(std::uint8_t b, int pos);
std::uint8_t UnsetBit(std::uint8_t b, int pos);
std::uint8_t ToggleBit(std::uint8_t b, int pos);
// Eight characters "0" and "1", the most significant bit first.
std::u16string ToBinaryString(std::uint8_t b);
// b * (targetMax - targetMin) / 255 + targetMin, in single precision.
float RemapToFloat(std::uint8_t b, float targetMin, float targetMax);

}  // namespace Extensions::ByteExtensions
