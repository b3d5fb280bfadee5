#pragma once
// The leaderboards service manager: brings its adapters up and lets a caller pick one; it
// attaches nothing to them.
#include "services/leaderboards/leaderboards_adapter.h"
#include "services/service_manager.h"

namespace TesselEntity {

class LeaderboardsManager
    : public engine::ComponentOf<LeaderboardsManager,
                                 SelectableServiceManager<LeaderboardsAdapter>> {
  public:
    TESSEL_TYPE_NAME(LeaderboardsManager, "TesselEntity.LeaderboardsManager");

    template <class T>
    T* FindAdapterOfType() const {
        return FindOfType<T>();
    }
};

}  // namespace TesselEntity
