/*
 * Maps block colours to their text names, names back to colours, and colours to drawable RGBA
 * values. The name table and both name lookups share one index, the numeric value of the
 * enumerator, so the order of the table has to match the order of BlockColor. The RGBA switch goes
 * by enumerator instead and does not depend on that order.
 */
#include "gameplay/gameplay_helper.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 16> kNames = {
    "White", "Pink",     "Red",     "Orange", "Yellow",     "Green",  "DarkGreen", "Cyan",
    "Blue",  "NavyBlue", "Magenta", "Purple", "Aquamarine", "Salmon", "Grass",     "Black",
};

}  // namespace

std::string_view BlockColorName(BlockColor color) {
    auto i = static_cast<std::int32_t>(color);
    // The signed range check comes before the cast to size_t, so -1 or 16 gives an empty view
    // instead of a read outside the table.
    return i >= 0 && i < 16 ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

std::optional<BlockColor> ParseBlockColor(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact and case-sensitive: "NavyBlue" gives index 9, while "navyblue" gives
        // no value.
        if (kNames[i] == name) return static_cast<BlockColor>(i);
    }
    return std::nullopt;
}

namespace GameplayHelper {

engine::Color GetColor(BlockColor color) {
    switch (color) {
        case BlockColor::White:
            return {1, 1, 1, 1};
        case BlockColor::Pink:
            return {1, 0.5f, 0.7f, 1};
        case BlockColor::Red:
            return {1, 0, 0, 1};
        case BlockColor::Orange:
            return {1, 0.5f, 0, 1};
        case BlockColor::Yellow:
            return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
        case BlockColor::Green:
            return {0.25f, 1, 0, 1};
        case BlockColor::DarkGreen:
            return {0, 0.5f, 0, 1};
        case BlockColor::Cyan:
            return {0, 1, 1, 1};
        case BlockColor::Blue:
            return {0, 0.5f, 1, 1};
        case BlockColor::NavyBlue:
            return {0, 0, 1, 1};
        case BlockColor::Magenta:
            return {1, 0, 1, 1};
        case BlockColor::Purple:
            return {0.5f, 0, 1, 1};
        case BlockColor::Aquamarine:
            return {0.25f, 0.75f, 0.5f, 1};
        case BlockColor::Salmon:
            return {1, 0.5f, 0.3333f, 1};
        case BlockColor::Grass:
            return {0.5f, 0.75f, 0.25f, 1};
        case BlockColor::Black:
            break;
    }
    return {0, 0, 0, 1};
}

}  // namespace GameplayHelper
