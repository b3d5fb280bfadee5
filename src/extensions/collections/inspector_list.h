#pragma once
// Lists that the editor's property panel can show and that are saved with the component that
// holds them. InspectorList<> is the common base of every inspector list (the platform's
// non-generic InspectorList); InspectorList<T> holds the items in its one field, values, and
// forwards every list operation to it. Errors are those of the platform's list: an index out of
// range fails with an argument-out-of-range error for "index".
//
// values is the saved state: it is declared to the engine's JSON form (as {"values":[...]}), so
// lists whose items have a JSON form save and load with the component.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <tuple>
#include <vector>

#include "engine/errors.h"
#include "engine/platform/json.h"
#include "extensions/collections/index_errors.h"

namespace Extensions {

template <typename T = void>
class InspectorList;

template <>
class InspectorList<void> {
  public:
    virtual ~InspectorList() = default;

  protected:
    InspectorList() = default;
    InspectorList(const InspectorList&) = default;
    InspectorList& operator=(const InspectorList&) = default;
};

template <typename T>
class InspectorList : public InspectorList<> {
  public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    std::vector<T> values;

    InspectorList() = default;
    // A copy of the initial values, in their order.
    explicit InspectorList(std::span<const T> initial) : values(initial.begin(), initial.end()) {}
    InspectorList(std::initializer_list<T> initial) : values(initial) {}
    InspectorList(const InspectorList&) = default;
    InspectorList& operator=(const InspectorList&) = default;

    // The list's own enumeration, in list order.
    iterator begin() { return values.begin(); }
    iterator end() { return values.end(); }
    const_iterator begin() const { return values.begin(); }
    const_iterator end() const { return values.end(); }

    void Add(const T& item) { values.push_back(item); }
    void Clear() { values.clear(); }
    bool Contains(const T& item) const {
        return std::find(values.begin(), values.end(), item) != values.end();
    }
    // Copies every item into array from arrayIndex on.
    void CopyTo(std::vector<T>& array, int arrayIndex) const {
        if (arrayIndex < 0) {
            throw engine::ArgumentOutOfRangeException(
                "Number was less than the array's lower bound in the first dimension.",
                "destinationIndex");
        }
        if (static_cast<std::size_t>(arrayIndex) + values.size() > array.size()) {
            throw engine::ArgumentException(
                "Destination array was not long enough. Check the destination index, length, and "
                "the "
                "array's lower bounds.",
                "destinationArray");
        }
        std::copy(values.begin(), values.end(), array.begin() + arrayIndex);
    }
    // Removes the first equal item; true when one was removed.
    bool Remove(const T& item) {
        auto it = std::find(values.begin(), values.end(), item);
        if (it == values.end()) return false;
        values.erase(it);
        return true;
    }
    int Count() const { return static_cast<int>(values.size()); }
    bool IsReadOnly() const { return false; }
    // The index of the first equal item, or -1.
    int IndexOf(const T& item) const {
        auto it = std::find(values.begin(), values.end(), item);
        return it == values.end() ? -1 : static_cast<int>(it - values.begin());
    }
    // Inserts before index; index may be Count() to append.
    void Insert(int index, const T& item) {
        if (index < 0 || index > Count()) {
            throw engine::ArgumentOutOfRangeException(
                "Index must be within the bounds of the List.", "index");
        }
        values.insert(values.begin() + index, item);
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) Detail::ThrowListIndexError();
        values.erase(values.begin() + index);
    }
    T& operator[](int index) { return Detail::ListAt(values, index); }
    const T& operator[](int index) const { return Detail::ListAt(values, index); }

    friend auto JsonFieldsOf(const InspectorList*) {
        return std::make_tuple(
            engine::JsonField<InspectorList, std::vector<T>>{"values", &InspectorList::values});
    }
};

}  // namespace Extensions
