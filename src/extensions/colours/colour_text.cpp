/*
 * Turns channel values into format arguments; their order must match the placeholders, since {0}
 * takes the first channel.
 */
#include "extensions/colours/colour_text.h"

#include <vector>

#include "engine/runtime/culture.h"
#include "engine/runtime/format.h"

namespace Extensions::Detail {

std::u16string FormatChannels(std::u16string_view format, std::initializer_list<float> channels) {
    std::vector<engine::FormatArg> args(channels.begin(), channels.end());
    return engine::FormatList(engine::Culture::Current(), format, args);
}

}  // namespace Extensions::Detail
