#pragma once
// Operations on lists (std::vector<T>). Those that change the list say so; all others leave it
// as it is and return new lists owned by the caller. An untyped list is a std::vector<std::any>
// (an empty std::any is its missing item); the generic operations serve it as well.
//
// Every random operation here draws from one shared generator, r(): created and seeded from the
// clock on first use, never reseeded, not guarded by a lock (main thread only).
//
// Index access outside the list fails with the list's index error (an argument-out-of-range
// error for "index"); no other argument is tested.
#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/runtime/system_random.h"
#include "extensions/collections/index_errors.h"
#include "extensions/collections/item_traits.h"

namespace Extensions::IListExtensions {

using UntypedList = std::vector<std::any>;

// The shared list generator.
engine::SystemRandom& r();
// Replaces the shared generator by one with a fixed seed, so that draws repeat (--seed, tests).
void SetSeed(std::int32_t seed);

namespace Detail {
using namespace Extensions::Detail;

// A position in [0, n) from the shared generator.
inline int DrawIndex(std::size_t n) {
    return r().Next(static_cast<std::int32_t>(n));
}

template <typename T>
using Item = std::type_identity_t<T>;
}  // namespace Detail

// --- Changing the list ---

// Appends the item unless it is missing.
template <typename T>
void AddIfNotNull(std::vector<T>& list, Detail::Item<T> item) {
    if (!Detail::IsMissing(item)) list.push_back(std::move(item));
}

// Appends the item unless an equal item is already in the list.
template <typename T>
void AddUnique(std::vector<T>& list, const Detail::Item<T>& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// 0 <= index < count.
template <typename T>
bool IndexIsValid(const std::vector<T>& list, long long index) {
    return index >= 0 && index < static_cast<long long>(list.size());
}

// Takes the item out at fromIndex and inserts it at toIndex of the shortened list; does nothing
// unless both indexes are valid for the list as it is.
template <typename T>
void Move(std::vector<T>& list, int fromIndex, int toIndex) {
    if (!IndexIsValid(list, fromIndex) || !IndexIsValid(list, toIndex)) return;
    auto from = list.begin() + fromIndex;
    auto to = list.begin() + toIndex;
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        std::rotate(to, from, from + 1);
    }
}

// Removes and returns the first item; an empty list gives the default value.
template <typename T>
T PullFirst(std::vector<T>& list) {
    if (list.empty()) return Detail::DefaultValue<T>();
    T item = std::move(list.front());
    list.erase(list.begin());
    return item;
}

// Removes and returns the last item; an empty list gives the default value.
template <typename T>
T PullLast(std::vector<T>& list) {
    if (list.empty()) return Detail::DefaultValue<T>();
    T item = std::move(list.back());
    list.pop_back();
    return item;
}

// Removes and returns the item at a random index; an empty list fails with the index error.
template <typename T>
T PullRandomItem(std::vector<T>& list) {
    int index = Detail::DrawIndex(list.size());
    T item = std::move(Detail::ListAt(list, index));
    list.erase(list.begin() + index);
    return item;
}

// Removes the first item; an empty list is left alone.
template <typename T>
void RemoveFirst(std::vector<T>& list) {
    if (!list.empty()) list.erase(list.begin());
}

// Removes the last item; an empty list is left alone.
template <typename T>
void RemoveLast(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
}

// Tests the items from the first on and removes only the first that matches.
template <typename T, typename Predicate>
void RemoveFirstByPredicate(std::vector<T>& list, Predicate&& predicate) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (predicate(std::as_const(*it))) {
            list.erase(it);
            return;
        }
    }
}

// Tests the items from the last down and removes only the last that matches.
template <typename T, typename Predicate>
void RemoveLastByPredicate(std::vector<T>& list, Predicate&& predicate) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (predicate(std::as_const(list[i]))) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Removes every item that matches. The predicate is called exactly once per item of the list
// as it was on entry, from the last item to the first; the remaining items keep their order.
// If the predicate throws, the items already found by it are removed and the rest stay.
template <typename T, typename Predicate>
void RemoveAllByPredicate(std::vector<T>& list, Predicate&& predicate) {
    // Compact the kept items toward the end while walking backwards, so that a long list with
    // many removals costs one pass, not one shift per removal.
    std::size_t write = list.size();
    std::size_t i = list.size();
    try {
        while (i-- > 0) {
            if (!predicate(std::as_const(list[i]))) {
                --write;
                if (write != i) list[write] = std::move(list[i]);
            }
        }
    } catch (...) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1),
                   list.begin() + static_cast<std::ptrdiff_t>(write));
        throw;
    }
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(write));
}

// Moves the first item to the end; an empty list fails with the index error.
template <typename T>
void RotateToLeft(std::vector<T>& list) {
    Detail::ListAt(list, 0);
    std::rotate(list.begin(), list.begin() + 1, list.end());
}

// Moves the last item to the front; an empty list fails with the index error.
template <typename T>
void RotateToRight(std::vector<T>& list) {
    Detail::ListAt(list, static_cast<long long>(list.size()) - 1);
    std::rotate(list.begin(), list.end() - 1, list.end());
}

// Exchanges two items; a bad index fails with the index error and changes nothing.
template <typename T>
void Swap(std::vector<T>& list, int firstIndex, int secondIndex) {
    Detail::ListAt(list, firstIndex);
    Detail::ListAt(list, secondIndex);
    using std::swap;
    swap(list[static_cast<std::size_t>(firstIndex)], list[static_cast<std::size_t>(secondIndex)]);
}

// Fisher-Yates on the shared generator: for k = count down to 1, draw j in [0, k) and exchange
// the items at j and k - 1.
template <typename T>
void Shuffle(std::vector<T>& list) {
    std::size_t k = list.size();
    while (k > 0) {
        auto j = static_cast<std::size_t>(Detail::DrawIndex(k));
        --k;
        using std::swap;
        swap(list[j], list[k]);
    }
}

// Shuffles min(iterations, count) times; nothing for a negative count of iterations.
template <typename T>
void Shuffle(std::vector<T>& list, int iterations) {
    if (iterations < 0) return;
    auto times = std::min(static_cast<std::size_t>(iterations), list.size());
    for (std::size_t i = 0; i < times; ++i) Shuffle(list);
}

// --- Queries ---

// True if some item equals a later one; pairs (i, j) are tried with i ascending and j from
// i + 1 ascending, with the earlier item's equality. Two missing items are equal.
template <typename T>
bool ContainsDuplicates(const std::vector<T>& list) {
    if (list.size() < 2) return false;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[i] == list[j]) return true;
        }
    }
    return false;
}

template <typename T, typename Predicate>
int CountByPredicate(const std::vector<T>& list, Predicate&& predicate) {
    int count = 0;
    for (const auto& item : list) {
        if (predicate(item)) ++count;
    }
    return count;
}

// True at the first match.
template <typename T, typename Predicate>
bool Exists(const std::vector<T>& list, Predicate&& predicate) {
    for (const auto& item : list) {
        if (predicate(item)) return true;
    }
    return false;
}

// False at the first item that does not match; true for an empty list.
template <typename T, typename Predicate>
bool TrueForAll(const std::vector<T>& list, Predicate&& predicate) {
    for (const auto& item : list) {
        if (!predicate(item)) return false;
    }
    return true;
}

// The first matching item, or the default value.
template <typename T, typename Predicate>
T Find(const std::vector<T>& list, Predicate&& predicate) {
    for (const auto& item : list) {
        if (predicate(item)) return item;
    }
    return Detail::DefaultValue<T>();
}

// New list of the matching items in list order.
template <typename T, typename Predicate>
std::vector<T> Select(const std::vector<T>& list, Predicate&& predicate) {
    std::vector<T> result;
    for (const auto& item : list) {
        if (predicate(item)) result.push_back(item);
    }
    return result;
}

// New list of the converted items in list order.
template <typename T, typename Conversion>
auto ConvertItems(const std::vector<T>& list, Conversion&& conversionFunction) {
    using Out = std::remove_cvref_t<std::invoke_result_t<Conversion&, const T&>>;
    std::vector<Out> result;
    result.reserve(list.size());
    for (const auto& item : list) result.push_back(conversionFunction(item));
    return result;
}

// Item 0 below the range, the last item above it; an empty list fails with the index error.
template <typename T>
T GetItemClamped(const std::vector<T>& list, long long index) {
    if (index < 0) return Detail::ListAt(list, 0);
    auto count = static_cast<long long>(list.size());
    if (index >= count) return Detail::ListAt(list, count - 1);
    return list[static_cast<std::size_t>(index)];
}

// The item at index mod count, a negative remainder wrapped (-1 is the last item); an empty list
// fails with the index error.
template <typename T>
T GetItemCyclic(const std::vector<T>& list, long long index) {
    if (list.empty()) Detail::ThrowListIndexError();
    auto count = static_cast<long long>(list.size());
    long long i = index % count;
    if (i < 0) i += count;
    return list[static_cast<std::size_t>(i)];
}

// The item at count / 2 (the later middle item for an even count); the default value for an
// empty list.
template <typename T>
T MiddleItem(const std::vector<T>& list) {
    if (list.empty()) return Detail::DefaultValue<T>();
    return list[list.size() / 2];
}

// An index in [0, count) from the shared generator; 0 for an empty list.
template <typename T>
int RandomIndex(const std::vector<T>& list) {
    return Detail::DrawIndex(list.size());
}

// The item at a random index; the default value for an empty list (which draws nothing).
template <typename T>
T RandomItem(const std::vector<T>& list) {
    if (list.empty()) return Detail::DefaultValue<T>();
    return list[static_cast<std::size_t>(Detail::DrawIndex(list.size()))];
}

// One of the matching items, at a random index among them; the default value for an empty list
// or when none matches.
template <typename T, typename Predicate>
T RandomItem(const std::vector<T>& list, Predicate&& predicate) {
    if (list.empty()) return Detail::DefaultValue<T>();
    std::vector<const T*> matches;
    for (const auto& item : list) {
        if (predicate(item)) matches.push_back(&item);
    }
    if (matches.empty()) return Detail::DefaultValue<T>();
    return *matches[static_cast<std::size_t>(Detail::DrawIndex(matches.size()))];
}

namespace Detail {
// subsetSize distinct positions in [0, n), in the order drawn; the draw-again loop only ever
// runs for fewer than half of the positions, so it ends quickly.
inline std::vector<int> DrawDistinctPositions(int n, int count) {
    std::vector<int> positions;
    positions.reserve(static_cast<std::size_t>(count));
    std::unordered_set<int> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int position;
        do {
            position = r().Next(n);
        } while (!drawn.insert(position).second);
        positions.push_back(position);
    }
    return positions;
}
}  // namespace Detail

// subsetSize items at distinct positions of the list. A size of count or more gives a copy in
// list order; 0 or less an empty list. Below count / 2 the kept positions are drawn and the
// result comes in the order drawn; otherwise the excluded positions are drawn and the result
// keeps list order.
template <typename T>
std::vector<T> RandomSubset(const std::vector<T>& list, int subsetSize) {
    auto n = static_cast<int>(list.size());
    if (subsetSize >= n) return list;
    if (subsetSize <= 0) return {};
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(subsetSize));
    if (subsetSize < n / 2) {
        for (int position : Detail::DrawDistinctPositions(n, subsetSize)) {
            result.push_back(list[static_cast<std::size_t>(position)]);
        }
        return result;
    }
    std::vector<int> excluded = Detail::DrawDistinctPositions(n, n - subsetSize);
    // Walking 0..n-1 past the excluded positions in ascending order keeps list order; sorting
    // the few drawn positions is cheaper than a set lookup per item.
    std::sort(excluded.begin(), excluded.end());
    auto from = list.begin();
    for (int position : excluded) {
        auto to = list.begin() + position;
        result.insert(result.end(), from, to);
        from = to + 1;
    }
    result.insert(result.end(), from, list.end());
    return result;
}

// RandomSubset of the items that match, the predicate called once per item in list order.
template <typename T, typename Predicate>
std::vector<T> RandomSubset(const std::vector<T>& list, int subsetSize, Predicate&& predicate) {
    if (list.empty()) return {};
    return RandomSubset(Select(list, predicate), subsetSize);
}

}  // namespace Extensions::IListExtensions
