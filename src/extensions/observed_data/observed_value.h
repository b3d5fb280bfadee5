#pragma once
// A single value that tells its listeners when it changes.
#include <utility>

#include "engine/event.h"
#include "extensions/graph/item_traits.h"

namespace Extensions {

template <typename T>
class ObservedValue {
  public:
    explicit ObservedValue(T initialValue) : currentValue(std::move(initialValue)) {}
    ObservedValue(const ObservedValue&) = delete;
    ObservedValue& operator=(const ObservedValue&) = delete;

    const T& Value() const { return currentValue; }
    // Stores the value and then raises OnValueChange, unless it equals the current one by the
    // current value's own equality test (two missing values are equal). Handlers read the new
    // value.
    void SetValue(T value) {
        if (Detail::ItemEquals(currentValue, value)) return;
        currentValue = std::move(value);
        OnValueChange.Invoke();
    }
    // Stores the value without telling anyone.
    void SetSilently(T value) { currentValue = std::move(value); }

    engine::Event<> OnValueChange;

  private:
    T currentValue;
};

}  // namespace Extensions
