#pragma once
// The record of one change of an observed dictionary: the key-value pairs added and removed. It
// owns copies of its lists, so a listener may keep it while the dictionary goes on changing.
#include <utility>
#include <vector>

#include "extensions/observed_data/dictionary_change_type.h"

namespace Extensions {

template <typename K, typename V>
class DictionaryChanges {
  public:
    using Pair = std::pair<K, V>;

    // The lists are copied (an argument passed as a temporary is moved in).
    DictionaryChanges(DictionaryChangeType changeType, std::vector<Pair> addedItems,
                      std::vector<Pair> removedItems)
        : changeType(changeType),
          addedItemList(std::move(addedItems)),
          removedItemList(std::move(removedItems)) {}

    DictionaryChangeType ChangeType() const { return changeType; }
    const std::vector<Pair>& AddedItems() const { return addedItemList; }
    const std::vector<Pair>& RemovedItems() const { return removedItemList; }

  private:
    DictionaryChangeType changeType;
    std::vector<Pair> addedItemList;
    std::vector<Pair> removedItemList;
};

}  // namespace Extensions
