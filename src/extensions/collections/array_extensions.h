#pragma once
// Operations on arrays. A one-dimensional array is a std::vector<T>; an array of any rank is a
// MultiArray<T>, and an untyped one a MultiArray<std::any>. The ...AndReturn operations build new
// arrays and leave their input as it is. Index access outside an array fails with the array's
// index error (an index-out-of-range error); no other argument is tested.
#include <algorithm>
#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "extensions/collections/index_errors.h"
#include "extensions/collections/item_text.h"
#include "extensions/collections/item_traits.h"
#include "extensions/collections/multi_array.h"

namespace Extensions::ArrayExtensions {

namespace Detail {
using namespace Extensions::Detail;

template <typename T>
using Item = std::type_identity_t<T>;

// An index in [0, length) from a generator made and seeded from the clock for this call.
int NewGeneratorIndex(int length);

// The bounds of a one-dimensional array seen as an array of rank 1.
template <typename T>
struct VectorShape {
    const std::vector<T>& array;
    int Rank() const { return 1; }
    int GetLowerBound(int) const { return 0; }
    int GetUpperBound(int) const { return static_cast<int>(array.size()) - 1; }
};

template <typename Shape>
int CheckedRankIndexes(const Shape& shape, const std::vector<int>& indexes) {
    // Reading an index the caller did not give is the indexes array's own index error.
    if (indexes.size() < static_cast<std::size_t>(shape.Rank())) ThrowArrayIndexError();
    return shape.Rank();
}

template <typename Shape>
bool InBorder(const Shape& shape, const std::vector<int>& indexes) {
    int rank = CheckedRankIndexes(shape, indexes);
    for (int d = 0; d < rank; ++d) {
        auto i = static_cast<std::size_t>(d);
        if (indexes[i] == shape.GetLowerBound(d) || indexes[i] == shape.GetUpperBound(d))
            return true;
    }
    return false;
}

template <typename Shape>
bool InCorner(const Shape& shape, const std::vector<int>& indexes) {
    int rank = CheckedRankIndexes(shape, indexes);
    for (int d = 0; d < rank; ++d) {
        auto i = static_cast<std::size_t>(d);
        if (indexes[i] != shape.GetLowerBound(d) && indexes[i] != shape.GetUpperBound(d))
            return false;
    }
    return true;
}

template <typename Shape>
bool InRange(const Shape& shape, const std::vector<int>& indexes) {
    int rank = CheckedRankIndexes(shape, indexes);
    for (int d = 0; d < rank; ++d) {
        auto i = static_cast<std::size_t>(d);
        if (indexes[i] < shape.GetLowerBound(d) || indexes[i] > shape.GetUpperBound(d))
            return false;
    }
    return true;
}
}  // namespace Detail

// New array: the items followed by item.
template <typename T>
std::vector<T> AppendAndReturn(const std::vector<T>& array, const Detail::Item<T>& item) {
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.insert(result.end(), array.begin(), array.end());
    result.push_back(item);
    return result;
}

// New array: the items, followed by item only if no equal item is present.
template <typename T>
std::vector<T> AppendUniqueAndReturn(const std::vector<T>& array, const Detail::Item<T>& item) {
    if (std::find(array.begin(), array.end(), item) != array.end()) return array;
    return AppendAndReturn(array, item);
}

// New array with item inserted at index (0 to length); another index fails with the index error.
template <typename T>
std::vector<T> InsertAndReturn(const std::vector<T>& array, int index,
                               const Detail::Item<T>& item) {
    if (index < 0 || static_cast<std::size_t>(index) > array.size()) Detail::ThrowArrayIndexError();
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.insert(result.end(), array.begin(), array.begin() + index);
    result.push_back(item);
    result.insert(result.end(), array.begin() + index, array.end());
    return result;
}

// New array without the matching items; the predicate is called once per item, from the last
// item to the first.
template <typename T, typename Predicate>
std::vector<T> RemoveAllByPredicateAndReturn(const std::vector<T>& array,
                                             Predicate&& removalPredicate) {
    std::vector<char> keep(array.size());
    std::size_t kept = 0;
    for (std::size_t i = array.size(); i-- > 0;) {
        keep[i] = !removalPredicate(array[i]);
        kept += keep[i] ? 1 : 0;
    }
    std::vector<T> result;
    result.reserve(kept);
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (keep[i]) result.push_back(array[i]);
    }
    return result;
}

namespace Detail {
template <typename T>
std::vector<T> WithoutIndex(const std::vector<T>& array, std::size_t index) {
    std::vector<T> result;
    result.reserve(array.size() - 1);
    result.insert(result.end(), array.begin(), array.begin() + static_cast<std::ptrdiff_t>(index));
    result.insert(result.end(), array.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                  array.end());
    return result;
}
}  // namespace Detail

// New array without the first matching item (a copy when none matches).
template <typename T, typename Predicate>
std::vector<T> RemoveFirstByPredicateAndReturn(const std::vector<T>& array,
                                               Predicate&& removalPredicate) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (removalPredicate(array[i])) return Detail::WithoutIndex(array, i);
    }
    return array;
}

// New array without the last matching item (a copy when none matches).
template <typename T, typename Predicate>
std::vector<T> RemoveLastByPredicateAndReturn(const std::vector<T>& array,
                                              Predicate&& removalPredicate) {
    for (std::size_t i = array.size(); i-- > 0;) {
        if (removalPredicate(array[i])) return Detail::WithoutIndex(array, i);
    }
    return array;
}

// The first matching item, or the default value.
template <typename T, typename Predicate>
T Find(const std::vector<T>& array, Predicate&& predicate) {
    for (const auto& item : array) {
        if (predicate(item)) return item;
    }
    return Detail::DefaultValue<T>();
}

// Index of the first matching item, or -1.
template <typename T, typename Predicate>
int FindIndex(const std::vector<T>& array, Predicate&& predicate) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (predicate(array[i])) return static_cast<int>(i);
    }
    return -1;
}

// lowerBound <= length <= upperBound.
template <typename T>
bool IsLengthInRange(const std::vector<T>& array, int lowerBound, int upperBound) {
    auto length = static_cast<long long>(array.size());
    return lowerBound <= length && length <= upperBound;
}

// Stores o at every index of a one-dimensional array.
template <typename T, typename U>
void Fill(std::vector<T>& array, const U& o) {
    for (auto& element : array) element = o;
}

// Stores o at every index of an array of rank 1 (whatever its lower bound); an array of another
// rank fails with an argument error.
template <typename T, typename U>
void Fill(MultiArray<T>& array, const U& o) {
    if (array.Rank() != 1) {
        throw engine::ArgumentException(
            "Only single dimensional arrays are supported for the requested action.", "array");
    }
    for (auto& element : array) element = o;
}

// The elements in row-major order as a one-dimensional array; an array with no elements gives
// an empty array.
template <typename T>
std::vector<T> Flatten(const MultiArray<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

// The elements of an untyped array in row-major order as a one-dimensional array of T. Each
// element must hold a T or be missing (the default value, for item types that can be missing);
// any other element fails with a type error.
template <typename T>
std::vector<T> Flatten(const MultiArray<std::any>& array) {
    std::vector<T> result;
    result.reserve(array.size());
    for (const std::any& element : array) {
        if (!element.has_value()) {
            if constexpr (Detail::CanBeMissing<T>) {
                result.push_back(Detail::DefaultValue<T>());
                continue;
            } else {
                throw engine::InvalidCastException("Unable to cast a missing element to type '" +
                                                   Detail::TypeName(typeid(T)) + "'.");
            }
        }
        if (const T* item = std::any_cast<T>(&element)) {
            result.push_back(*item);
        } else {
            throw engine::InvalidCastException("Unable to cast object of type '" +
                                               Detail::TypeName(element.type()) + "' to type '" +
                                               Detail::TypeName(typeid(T)) + "'.");
        }
    }
    return result;
}

// The elements' texts, each followed by separator, the last separator dropped; no element gives
// the empty text. A missing element shows as "null".
template <typename Array>
std::u16string ItemListToString(const Array& array, std::u16string_view separator) {
    return Detail::JoinItemTexts(array, separator, u"", u"");
}

// As above between start and end; no element gives start followed by end.
template <typename Array>
std::u16string ItemListToString(const Array& array, std::u16string_view separator,
                                std::u16string_view start, std::u16string_view end) {
    return Detail::JoinItemTexts(array, separator, start, end);
}

// True if in some dimension the index equals that dimension's lower or upper bound. One index
// per dimension; fewer fail with the index error.
template <typename T>
bool IndexInBorder(const MultiArray<T>& array, const std::vector<int>& indexes) {
    return Detail::InBorder(array, indexes);
}
template <typename T>
bool IndexInBorder(const std::vector<T>& array, const std::vector<int>& indexes) {
    return Detail::InBorder(Detail::VectorShape<T>{array}, indexes);
}

// True if in every dimension the index equals the lower or the upper bound.
template <typename T>
bool IndexInCorner(const MultiArray<T>& array, const std::vector<int>& indexes) {
    return Detail::InCorner(array, indexes);
}
template <typename T>
bool IndexInCorner(const std::vector<T>& array, const std::vector<int>& indexes) {
    return Detail::InCorner(Detail::VectorShape<T>{array}, indexes);
}

// True if in every dimension lower bound <= index <= upper bound.
template <typename T>
bool IndexInRange(const MultiArray<T>& array, const std::vector<int>& indexes) {
    return Detail::InRange(array, indexes);
}
template <typename T>
bool IndexInRange(const std::vector<T>& array, const std::vector<int>& indexes) {
    return Detail::InRange(Detail::VectorShape<T>{array}, indexes);
}

// An index in [0, length) from a new clock-seeded generator (0 for an empty array).
template <typename T>
int RandomIndex(const std::vector<T>& array) {
    return Detail::NewGeneratorIndex(static_cast<int>(array.size()));
}
template <typename T>
int RandomIndex(const MultiArray<T>& array) {
    return Detail::NewGeneratorIndex(array.Length());
}

}  // namespace Extensions::ArrayExtensions
