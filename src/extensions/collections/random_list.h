#pragma once
// A weighted bag: items with positive weights, drawn with probability weight / total weight from
// the list's own generator. The same item may be added more than once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/runtime/system_random.h"
#include "extensions/collections/item_traits.h"

namespace Extensions {

template <typename T>
class RandomList {
  public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    // Generator seeded from the clock.
    RandomList() = default;
    explicit RandomList(std::int32_t seed) : random(seed) {}

    int Count() const { return static_cast<int>(itemList.size()); }
    // Kept by adding and subtracting the weights, never recomputed.
    float TotalWeight() const { return totalWeight; }

    // A weighted random item: one draw in [0, 1) scaled by the total weight, then the first item
    // whose running weight sum exceeds it (the first item if rounding leaves none). The default
    // value when the list is empty.
    T NextItem() {
        if (itemList.empty()) return Detail::DefaultValue<T>();
        float target = static_cast<float>(random.NextDouble()) * totalWeight;
        float sum = 0.0f;
        for (std::size_t i = 0; i < itemList.size(); ++i) {
            sum += weightList[i];
            if (target < sum) return itemList[i];
        }
        return itemList.front();
    }

    // Appends item with weight; a weight that is not greater than 0 (also not-a-number) adds
    // nothing.
    void Add(const std::type_identity_t<T>& item, float weight) {
        if (!(weight > 0.0f)) return;
        totalWeight += weight;
        itemList.push_back(item);
        weightList.push_back(weight);
    }

    void Clear() {
        itemList.clear();
        weightList.clear();
        totalWeight = 0.0f;
    }

    bool Contains(const std::type_identity_t<T>& item) const {
        return std::find(itemList.begin(), itemList.end(), item) != itemList.end();
    }

    // Removes the first equal item and its weight; false when there is none.
    bool Remove(const std::type_identity_t<T>& item) {
        auto it = std::find(itemList.begin(), itemList.end(), item);
        if (it == itemList.end()) return false;
        auto index = it - itemList.begin();
        totalWeight -= weightList[static_cast<std::size_t>(index)];
        itemList.erase(it);
        weightList.erase(weightList.begin() + index);
        return true;
    }

    // The items in insertion order.
    const_iterator begin() const { return itemList.begin(); }
    const_iterator end() const { return itemList.end(); }

  private:
    engine::SystemRandom random;
    std::vector<T> itemList;
    std::vector<float> weightList;
    float totalWeight = 0.0f;
};

}  // namespace Extensions
