#pragma once
// The record of one change of an observed list. It owns copies of its lists, so a listener may
// keep it while the list goes on changing.
#include <utility>
#include <vector>

#include "extensions/observed_data/list_change_type.h"

namespace Extensions {

template <typename T>
class ListChanges {
  public:
    // The lists are copied (an argument passed as a temporary is moved in).
    ListChanges(ListChangeType changeType, std::vector<T> addedItems, std::vector<T> removedItems)
        : changeType(changeType),
          addedItemList(std::move(addedItems)),
          removedItemList(std::move(removedItems)) {}

    ListChangeType ChangeType() const { return changeType; }
    const std::vector<T>& AddedItems() const { return addedItemList; }
    const std::vector<T>& RemovedItems() const { return removedItemList; }

  private:
    ListChangeType changeType;
    std::vector<T> addedItemList;
    std::vector<T> removedItemList;
};

}  // namespace Extensions
