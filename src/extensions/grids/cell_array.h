#pragma once
// The cell storage of the grids: a bounds-checked two-dimensional array indexed [x, y], x the
// first index. Every access outside it fails with the array's index error.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "extensions/grids/grid_errors.h"

namespace Extensions::detail {

// v reduced modulo size, a negative remainder raised by size (-1 is the last line). size >= 1.
inline int WrapCoordinate(std::int64_t v, std::int64_t size) {
    std::int64_t r = v % size;
    return static_cast<int>(r < 0 ? r + size : r);
}

template <typename T>
class CellArray {
    // A wrapper keeps std::vector<bool> from packing the cells, so every cell has an address.
    struct Slot {
        T value{};
    };

  public:
    // Walks the cells by value order: row by row (y outer) or column by column (x outer).
    template <bool ByRows>
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const CellArray* cells, std::int64_t index) : cells(cells), index(index) {}
        reference operator*() const { return cells->slots[StorageIndex()].value; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++index;
            return old;
        }
        bool operator==(const Iterator& other) const { return index == other.index; }

      private:
        std::size_t StorageIndex() const {
            if constexpr (ByRows) {
                std::int64_t x = index % cells->width, y = index / cells->width;
                return static_cast<std::size_t>(x * cells->height + y);
            } else {
                return static_cast<std::size_t>(index);
            }
        }
        const CellArray* cells = nullptr;
        std::int64_t index = 0;
    };
    using RowIterator = Iterator<true>;
    using ColumnIterator = Iterator<false>;

    CellArray(std::int64_t width, std::int64_t height)
        : width(width), height(height), slots(static_cast<std::size_t>(width * height)) {}

    std::int64_t Width() const { return width; }
    std::int64_t Height() const { return height; }
    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    T& At(std::int64_t x, std::int64_t y) {
        if (!Contains(x, y)) ThrowIndexOutOfRange();
        return slots[static_cast<std::size_t>(x * height + y)].value;
    }
    const T& At(std::int64_t x, std::int64_t y) const {
        if (!Contains(x, y)) ThrowIndexOutOfRange();
        return slots[static_cast<std::size_t>(x * height + y)].value;
    }

    RowIterator RowsBegin() const { return RowIterator(this, 0); }
    RowIterator RowsEnd() const { return RowIterator(this, width * height); }
    ColumnIterator ColumnsBegin() const { return ColumnIterator(this, 0); }
    ColumnIterator ColumnsEnd() const { return ColumnIterator(this, width * height); }

  private:
    std::int64_t width;
    std::int64_t height;
    std::vector<Slot> slots;  // index x * height + y
};

}  // namespace Extensions::detail
