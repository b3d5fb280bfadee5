#pragma once
// The 16 colours of blocks, ball and levels.
#include <cstdint>
#include <optional>
#include <string_view>

enum class BlockColor : std::int32_t {
    White = 0,
    Pink = 1,
    Red = 2,
    Orange = 3,
    Yellow = 4,
    Green = 5,
    DarkGreen = 6,
    Cyan = 7,
    Blue = 8,
    NavyBlue = 9,
    Magenta = 10,
    Purple = 11,
    Aquamarine = 12,
    Salmon = 13,
    Grass = 14,
    Black = 15,
};

// The member's name ("DarkGreen"), or an empty view for a value outside the enumeration.
std::string_view BlockColorName(BlockColor color);
// The member with that exact name.
std::optional<BlockColor> ParseBlockColor(std::string_view name);
