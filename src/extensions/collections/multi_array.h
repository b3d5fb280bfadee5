/*
 * Keeps a whole grid in one flat vector and maps a set of indexes to a position in it. The
 * constructor checks the shape and allocates every element; after that no method changes the
 * lengths, the bounds or the number of elements. Each form of element access ends in Offset, which
 * does all index checking, while enumeration walks the flat vector directly.
 */
#pragma once
// An array of one or more dimensions. Dimension d runs from its lower bound to its upper bound
// (lower bound + length - 1), both inclusive. Elements are stored and enumerated in row-major
// order (last index fastest). Element access outside the bounds fails with the array's index
// error; a wrong number of indexes with an argument error.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/errors.h"

namespace Extensions {

template <typename T>
class MultiArray {
  public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // Every dimension indexed from 0.
    explicit MultiArray(std::vector<int> lengths)
        : MultiArray(lengths, std::vector<int>(lengths.size(), 0)) {}

    // The parameters are moved from at once, so every check below reads the members instead. A
    // failed check throws before any element is allocated.
    MultiArray(std::vector<int> lengths, std::vector<int> lowerBounds)
        : lengths_(std::move(lengths)), lowerBounds_(std::move(lowerBounds)) {
        if (lengths_.empty()) {
            throw engine::ArgumentException("An array needs at least one dimension.", "lengths");
        }
        if (lowerBounds_.size() != lengths_.size()) {
            throw engine::ArgumentException(
                "The lengths and lowerBounds arrays must have the same length.", "lowerBounds");
        }
        std::int64_t total = 1;
        for (std::size_t d = 0; d < lengths_.size(); ++d) {
            if (lengths_[d] < 0) {
                throw engine::ArgumentOutOfRangeException("Non-negative number required.",
                                                          "lengths");
            }
            // Keeps each upper bound within int, computed in 64 bits so the test itself cannot
            // overflow. A lower bound of 2147483647 passes with length 1 and fails with length 2.
            if (static_cast<std::int64_t>(lowerBounds_[d]) + lengths_[d] - 1 >
                std::numeric_limits<int>::max()) {
                throw engine::ArgumentOutOfRangeException(
                    "Higher indices will exceed Int32.MaxValue because of large lower bound and/or "
                    "length.",
                    "lowerBounds");
            }
            // Checked after each factor: both operands are then at most the int maximum, so the
            // 64-bit product cannot overflow, and Length() can return the total as an int.
            total *= lengths_[d];
            if (total > std::numeric_limits<int>::max()) {
                throw engine::ArgumentOutOfRangeException(
                    "Array dimensions exceeded supported range.", "lengths");
            }
        }
        // Elements start value-initialised, zero for numbers. A dimension of length 0 leaves the
        // array empty.
        items_.resize(static_cast<std::size_t>(total));
    }

    int Rank() const { return static_cast<int>(lengths_.size()); }
    // Number of elements over all dimensions.
    int Length() const { return static_cast<int>(items_.size()); }
    int GetLength(int dimension) const { return lengths_[CheckedDimension(dimension)]; }
    int GetLowerBound(int dimension) const { return lowerBounds_[CheckedDimension(dimension)]; }
    // For a dimension of length 0 this is one below the lower bound, so an inclusive loop from
    // lower to upper bound runs zero times.
    int GetUpperBound(int dimension) const {
        std::size_t d = CheckedDimension(dimension);
        return lowerBounds_[d] + lengths_[d] - 1;
    }

    // One index per dimension.
    T& At(std::span<const int> indexes) { return items_[Offset(indexes)]; }
    const T& At(std::span<const int> indexes) const { return items_[Offset(indexes)]; }
    // Passes a span over the braced list to the span overload; the list lives until the call
    // returns.
    T& At(std::initializer_list<int> indexes) {
        return At(std::span(indexes.begin(), indexes.size()));
    }
    const T& At(std::initializer_list<int> indexes) const {
        return At(std::span(indexes.begin(), indexes.size()));
    }
    template <typename... I>
    T& operator()(I... indexes) {
        // Indexes are converted to int before any bounds check, so a wider value is narrowed
        // first.
        const int list[] = {static_cast<int>(indexes)...};
        return At(std::span<const int>(list));
    }
    template <typename... I>
    const T& operator()(I... indexes) const {
        const int list[] = {static_cast<int>(indexes)...};
        return At(std::span<const int>(list));
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }

  private:
    std::size_t CheckedDimension(int dimension) const {
        if (dimension < 0 || dimension >= Rank()) {
            throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        return static_cast<std::size_t>(dimension);
    }

    // Folds the indexes into one position, multiplying by each length before adding the next
    // zero-based index. With lengths {2, 3} and lower bounds {1, 0}, indexes {2, 1} become 1 and
    // 1, giving 1 * 3 + 1 = 4.
    std::size_t Offset(std::span<const int> indexes) const {
        if (indexes.size() != lengths_.size()) {
            throw engine::ArgumentException("Indices length does not match the array rank.",
                                            "indices");
        }
        std::size_t offset = 0;
        for (std::size_t d = 0; d < lengths_.size(); ++d) {
            // Subtracted in 64 bits, since a very low index minus a positive lower bound could
            // overflow int.
            std::int64_t i = static_cast<std::int64_t>(indexes[d]) - lowerBounds_[d];
            if (i < 0 || i >= lengths_[d]) {
                throw engine::IndexOutOfRangeException(
                    "Index was outside the bounds of the array.");
            }
            offset = offset * static_cast<std::size_t>(lengths_[d]) + static_cast<std::size_t>(i);
        }
        return offset;
    }

    std::vector<int> lengths_;
    std::vector<int> lowerBounds_;
    // Its size equals the product of lengths_, so any position Offset returns is within it.
    std::vector<T> items_;
};

}  // namespace Extensions
