#pragma once
// The texts of the colour types (internal).
#include <initializer_list>
#include <string>
#include <string_view>

namespace Extensions::Detail {

// The composite format filled with the channels in order, in the current culture.
std::u16string FormatChannels(std::u16string_view format, std::initializer_list<float> channels);

}  // namespace Extensions::Detail
