#pragma once
// A list that tells its listeners about each change with a ListChanges record, raised after the
// list has changed. Reading operations go straight to the inner list. Wrong indices fail as the
// plain list does (argument-out-of-range), and then nothing is raised. An exception thrown by a
// handler reaches the caller after the change has been applied.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/event.h"
#include "extensions/graph/item_traits.h"
#include "extensions/observed_data/list_changes.h"

namespace Extensions {

namespace Detail {
template <typename R, typename T>
concept RangeOf =
    std::ranges::input_range<R> && std::convertible_to<std::ranges::range_reference_t<R>, T>;
// A collection to copy from, other than the container itself (which is not copyable).
template <typename R, typename T, typename Self>
concept CollectionOf = RangeOf<R, T> && !std::is_same_v<std::remove_cvref_t<R>, Self>;
}  // namespace Detail

template <typename T>
class ObservedList {
  public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservedList() = default;
    explicit ObservedList(int capacity) {
        if (capacity < 0) {
            throw engine::ArgumentOutOfRangeException("Non-negative number required.", "capacity");
        }
        currentList.reserve(static_cast<std::size_t>(capacity));
    }
    // A copy of the collection's items.
    template <Detail::CollectionOf<T, ObservedList> R>
    explicit ObservedList(R&& collection)
        : currentList(std::ranges::begin(collection), std::ranges::end(collection)) {}
    ObservedList(std::initializer_list<T> items) : currentList(items) {}
    ObservedList(const ObservedList&) = delete;
    ObservedList& operator=(const ObservedList&) = delete;

    int Count() const { return static_cast<int>(currentList.size()); }
    bool IsReadOnly() const { return false; }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // The first position holding an item equal to the given one, or -1.
    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < currentList.size(); ++i) {
            if (Detail::ItemEquals(currentList[i], item)) return static_cast<int>(i);
        }
        return -1;
    }
    // Copies every item into the array from arrayIndex on.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0) {
            throw engine::ArgumentOutOfRangeException(
                "Number was less than the array's lower bound in the first dimension.",
                "destinationIndex");
        }
        const auto start = static_cast<std::size_t>(arrayIndex);
        if (start > array.size() || currentList.size() > array.size() - start) {
            throw engine::ArgumentException(
                "Destination array was not long enough. Check the destination index, length, and "
                "the array's lower bounds.",
                "destinationArray");
        }
        std::copy(currentList.begin(), currentList.end(),
                  array.begin() + static_cast<std::ptrdiff_t>(start));
    }
    const T& operator[](int index) const {
        CheckIndex(index);
        return currentList[static_cast<std::size_t>(index)];
    }
    const_iterator begin() const { return currentList.begin(); }
    const_iterator end() const { return currentList.end(); }
    std::vector<T> ToArray() const { return currentList; }

    // Writes the item; raises Change (added: value, removed: the old item) unless the old item
    // equals the new value.
    void Set(int index, T value) {
        CheckIndex(index);
        T& slot = currentList[static_cast<std::size_t>(index)];
        T old = std::move(slot);
        slot = value;
        if (Detail::ItemEquals(old, value)) return;
        Raise(ListChangeType::Change, {std::move(value)}, {std::move(old)});
    }
    void Add(T item) {
        currentList.push_back(item);
        Raise(ListChangeType::Insertion, {std::move(item)}, {});
    }
    // The record does not say where the item went.
    void Insert(int index, T item) {
        if (index < 0 || index > Count()) {
            throw engine::ArgumentOutOfRangeException(
                "Index must be within the bounds of the List.", "index");
        }
        currentList.insert(currentList.begin() + index, item);
        Raise(ListChangeType::Insertion, {std::move(item)}, {});
    }
    // Adds the items in order and raises one Insertion record holding all of them.
    template <Detail::RangeOf<T> R>
    void AddRange(R&& collection) {
        // Read once into a copy, so that adding a list to itself or a one-pass range works.
        std::vector<T> items(std::ranges::begin(collection), std::ranges::end(collection));
        currentList.insert(currentList.end(), items.begin(), items.end());
        Raise(ListChangeType::Insertion, std::move(items), {});
    }
    void AddRange(std::initializer_list<T> items) { AddRange(std::vector<T>(items)); }
    // Removes the first equal item; answers whether one was removed, and raises Deletion only then.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        currentList.erase(currentList.begin() + index);
        Raise(ListChangeType::Deletion, {}, {item});
        return true;
    }
    void RemoveAt(int index) {
        CheckIndex(index);
        T removed = std::move(currentList[static_cast<std::size_t>(index)]);
        currentList.erase(currentList.begin() + index);
        Raise(ListChangeType::Deletion, {}, {std::move(removed)});
    }
    // Raises Deletion with every item in list order, also when the list was already empty.
    void Clear() {
        std::vector<T> removed = currentList;
        currentList.clear();
        Raise(ListChangeType::Deletion, {}, std::move(removed));
    }

    engine::Event<const ListChanges<T>&> OnListChange;

  private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw engine::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.",
                "index");
        }
    }
    void Raise(ListChangeType type, std::vector<T> added, std::vector<T> removed) {
        const ListChanges<T> changes(type, std::move(added), std::move(removed));
        OnListChange.Invoke(changes);
    }

    std::vector<T> currentList;
};

}  // namespace Extensions
