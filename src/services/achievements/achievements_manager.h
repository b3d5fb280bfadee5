#pragma once
// The achievements service manager: brings its adapters up and merges their unlock reports into
// its own OnAchievementUnlock. An adapter's reports reach the manager from the step in which the
// routine has initialised it (not from inside its own Initialize()). OnUpdate is not forwarded.
#include <string>

#include "services/achievements/achievements_adapter.h"
#include "services/service_manager.h"

namespace TesselEntity {

class AchievementsManager
    : public engine::ComponentOf<AchievementsManager,
                                 SelectableServiceManager<AchievementsAdapter>> {
  public:
    TESSEL_TYPE_NAME(AchievementsManager, "TesselEntity.AchievementsManager");

    AchievementsManager() = default;
    AchievementsManager(const AchievementsManager& other) : ComponentOf(other) {}

    engine::Event<std::string> OnAchievementUnlock;

    template <class T>
    T* FindAdapterOfType() const {
        return FindOfType<T>();
    }

  protected:
    void AttachHooks(AchievementsAdapter& adapter) override;
    void DetachHooks(AchievementsAdapter& adapter) override;

  private:
    void OnAchievementUnlocked(const std::string& identifier);
};

}  // namespace TesselEntity
