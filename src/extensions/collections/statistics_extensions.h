#pragma once
// Simple statistics over sequences (anything that can be enumerated).
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "extensions/collections/item_traits.h"

namespace Extensions::StatisticsExtensions {

namespace Detail {
using namespace Extensions::Detail;

template <typename Sequence>
using ValueOf = std::remove_cvref_t<std::ranges::range_value_t<Sequence>>;

template <typename Sequence>
concept IntSequence =
    std::ranges::input_range<Sequence> && std::same_as<ValueOf<Sequence>, std::int32_t>;
template <typename Sequence>
concept FloatSequence = std::ranges::input_range<Sequence> && std::same_as < ValueOf<Sequence>,
float > ;

// The value an item stands for: what a pointer or optional holds, the item itself otherwise.
template <typename T>
const auto& ValueOfItem(const T& item) {
    if constexpr (CanBeMissing<T> && requires { *item; }) {
        return *item;
    } else {
        return item;
    }
}

[[noreturn]] inline void ThrowNoElements() {
    throw engine::InvalidOperationException("Sequence contains no elements");
}

// The first item (skipping missing ones) for which better(item, best) holds against every item
// before it; the missing item when there is none, or the no-elements error for value items.
template <typename Sequence, typename Better>
auto Extreme(const Sequence& valueList, Better better) {
    using T = ValueOf<Sequence>;
    std::optional<T> best;
    for (const auto& item : valueList) {
        if (IsMissing(item)) continue;
        if (!best || better(ValueOfItem(item), ValueOfItem(*best))) best = item;
    }
    if (best) return *best;
    if constexpr (CanBeMissing<T>) {
        return DefaultValue<T>();
    } else {
        ThrowNoElements();
    }
}
}  // namespace Detail

// Sum in 32-bit int arithmetic (wrapping on overflow) over the count, both as floats; an empty
// sequence gives not-a-number.
template <Detail::IntSequence Sequence>
float Mean(const Sequence& valueList) {
    std::uint32_t sum = 0;
    std::int64_t count = 0;
    for (std::int32_t value : valueList) {
        sum += static_cast<std::uint32_t>(value);
        ++count;
    }
    if (count == 0) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(static_cast<std::int32_t>(sum)) / static_cast<float>(count);
}

// Float sum over the count; an empty sequence gives not-a-number.
template <Detail::FloatSequence Sequence>
float Mean(const Sequence& valueList) {
    float sum = 0.0f;
    std::int64_t count = 0;
    for (float value : valueList) {
        sum += value;
        ++count;
    }
    if (count == 0) return std::numeric_limits<float>::quiet_NaN();
    return sum / static_cast<float>(count);
}

// The population deviation, sqrt(sum of (x - mean)^2 / count); the sequence is enumerated twice.
template <std::ranges::forward_range Sequence>
requires Detail::IntSequence<Sequence> || Detail::FloatSequence<Sequence>
float StandardDeviation(const Sequence& valueList) {
    float mean = Mean(valueList);
    float squares = 0.0f;
    std::int64_t count = 0;
    for (auto value : valueList) {
        float d = static_cast<float>(value) - mean;
        squares += d * d;
        ++count;
    }
    if (count == 0) return std::numeric_limits<float>::quiet_NaN();
    return std::sqrt(squares / static_cast<float>(count));
}

// Plain addition in the element type (int, 64-bit int, float or double), integers wrapping on
// overflow.
template <std::ranges::input_range Sequence>
requires std::is_arithmetic_v<Detail::ValueOf<Sequence>> Detail::ValueOf<Sequence> Sum(
    const Sequence& valueList) {
    using T = Detail::ValueOf<Sequence>;
    if constexpr (std::is_integral_v<T>) {
        std::make_unsigned_t<T> sum = 0;
        for (T value : valueList) sum += static_cast<std::make_unsigned_t<T>>(value);
        return static_cast<T>(sum);
    } else {
        T sum = 0;
        for (T value : valueList) sum += value;
        return sum;
    }
}

// Sum of a sequence that may be missing: a null sequence fails with an argument-null error for
// "valueList".
template <std::ranges::input_range Sequence>
requires std::is_arithmetic_v<Detail::ValueOf<Sequence>> Detail::ValueOf<Sequence> Sum(
    const Sequence* valueList) {
    if (valueList == nullptr)
        throw engine::ArgumentNullException("Value cannot be null.", "valueList");
    return Sum(*valueList);
}

// The largest item, the first reached among equals. Missing items are skipped; pointers and
// optionals compare by what they hold. With no item left: the missing item for item types that
// can be missing, else an invalid-operation error ("Sequence contains no elements").
template <std::ranges::input_range Sequence>
auto Maximum(const Sequence& valueList) {
    return Detail::Extreme(valueList, [](const auto& a, const auto& b) { return b < a; });
}

// The smallest item, the first reached among equals; otherwise as Maximum.
template <std::ranges::input_range Sequence>
auto Minimum(const Sequence& valueList) {
    return Detail::Extreme(valueList, [](const auto& a, const auto& b) { return a < b; });
}

// The most frequent item; on a tie the one that comes first in the sequence. Items are equal
// when what they stand for is equal (as in Maximum); missing items are skipped, and the result
// with no item left is as in Maximum.
template <std::ranges::input_range Sequence>
auto Mode(const Sequence& valueList) {
    using T = Detail::ValueOf<Sequence>;
    std::vector<std::pair<T, int>> counts;  // distinct items in order of first appearance
    for (const auto& item : valueList) {
        if (Detail::IsMissing(item)) continue;
        bool found = false;
        for (auto& [seen, count] : counts) {
            if (Detail::ValueOfItem(seen) == Detail::ValueOfItem(item)) {
                ++count;
                found = true;
                break;
            }
        }
        if (!found) counts.emplace_back(item, 1);
    }
    if (counts.empty()) {
        if constexpr (Detail::CanBeMissing<T>) {
            return Detail::DefaultValue<T>();
        } else {
            Detail::ThrowNoElements();
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        if (counts[i].second > counts[best].second) best = i;
    }
    return counts[best].first;
}

}  // namespace Extensions::StatisticsExtensions
