#pragma once
// Sequences (anything that can be enumerated) to lists and arrays.
#include <iterator>
#include <ranges>
#include <vector>

namespace Extensions::IEnumerableExtensions {

// New list of the items in enumeration order.
template <std::ranges::input_range Sequence>
auto ToList(Sequence&& enumerableSet) {
    std::vector<std::ranges::range_value_t<Sequence>> list;
    if constexpr (std::ranges::sized_range<Sequence>)
        list.reserve(std::ranges::size(enumerableSet));
    for (auto&& item : enumerableSet) list.push_back(item);
    return list;
}

// New array of the items in enumeration order.
template <std::ranges::input_range Sequence>
auto ToArray(Sequence&& enumerableSet) {
    return ToList(std::forward<Sequence>(enumerableSet));
}

}  // namespace Extensions::IEnumerableExtensions
