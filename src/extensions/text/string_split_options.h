#pragma once
// Whether a split keeps the empty pieces between adjacent separators.
namespace Extensions {

enum class StringSplitOptions : int {
    None = 0,
    RemoveEmptyEntries = 1,
};

}  // namespace Extensions
