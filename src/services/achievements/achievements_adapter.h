#pragma once
// Base of achievements back ends. None is defined here: a back end implements every operation.
#include <string>

#include "engine/core/component.h"
#include "services/achievements/i_achievements_adapter.h"
#include "services/type_name.h"

namespace TesselEntity {

class AchievementsAdapter : public engine::Component, public IAchievementsAdapter {
  public:
    TESSEL_TYPE_NAME(AchievementsAdapter, "TesselEntity.AchievementsAdapter");

    AchievementsAdapter() = default;
    AchievementsAdapter(const AchievementsAdapter& other)
        : engine::Component(other), IAchievementsAdapter(other) {}

    bool HasOwnGUI() const override = 0;
    virtual bool IsInitialized() const = 0;
    void Initialize() override = 0;
    float GetAchievementProgress(const std::string& identifier) override = 0;
    bool IsAchievementUnlocked(const std::string& identifier) override = 0;
    void ShowOwnGUI() override = 0;
    void UnlockAchievement(const std::string& identifier) override = 0;
    void UpdateAchievementProgress(const std::string& identifier, int currentSteps,
                                   int totalSteps) override = 0;

  protected:
    // Raise OnAchievementUnlock(identifier) and OnUpdate(), when they have listeners. Neither
    // logs anything.
    void NotifyAchievementUnlock(const std::string& identifier) {
        if (OnAchievementUnlock.HasListeners()) OnAchievementUnlock.Invoke(identifier);
    }
    void NotifyUpdate() {
        if (OnUpdate.HasListeners()) OnUpdate.Invoke();
    }
};

}  // namespace TesselEntity
