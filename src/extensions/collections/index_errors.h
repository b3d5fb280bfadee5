#pragma once
// The index errors of lists and arrays, as the platform raises them: a list's indexer fails with
// an argument-out-of-range error for "index", an array's with an index-out-of-range error.
#include <cstddef>

#include "engine/errors.h"

namespace Extensions::Detail {

[[noreturn]] inline void ThrowListIndexError() {
    throw engine::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the collection.",
        "index");
}

[[noreturn]] inline void ThrowArrayIndexError() {
    throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
}

// The list's checked element access.
template <typename List>
auto& ListAt(List& list, long long index) {
    if (index < 0 || index >= static_cast<long long>(list.size())) ThrowListIndexError();
    return list[static_cast<std::size_t>(index)];
}

// The array's checked element access.
template <typename Array>
auto& ArrayAt(Array& array, long long index) {
    if (index < 0 || index >= static_cast<long long>(array.size())) ThrowArrayIndexError();
    return array[static_cast<std::size_t>(index)];
}

}  // namespace Extensions::Detail
