#include "services/achievements/achievements_manager.h"

namespace TesselEntity {

void AchievementsManager::AttachHooks(AchievementsAdapter& adapter) {
    // A weak handle, so an adapter that outlives its manager never calls into it.
    engine::Handle<AchievementsManager> self(this);
    adapter.OnAchievementUnlock.Add(
        [self](const std::string& identifier) {
            if (AchievementsManager* manager = self.Get())
                manager->OnAchievementUnlocked(identifier);
        },
        this);
}

void AchievementsManager::DetachHooks(AchievementsAdapter& adapter) {
    adapter.OnAchievementUnlock.RemoveAll(this);
}

void AchievementsManager::OnAchievementUnlocked(const std::string& identifier) {
    if (OnAchievementUnlock.HasListeners()) OnAchievementUnlock.Invoke(identifier);
}

}  // namespace TesselEntity
