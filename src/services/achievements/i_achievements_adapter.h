#pragma once
#include <string>

#include "engine/event.h"

namespace TesselEntity {

// An achievements back end as its users see it.
class IAchievementsAdapter {
  public:
    IAchievementsAdapter() = default;
    // Listeners belong to the object they were added to: a copy starts without any.
    IAchievementsAdapter(const IAchievementsAdapter&) {}
    IAchievementsAdapter& operator=(const IAchievementsAdapter&) = delete;
    virtual ~IAchievementsAdapter() = default;

    virtual bool HasOwnGUI() const = 0;
    engine::Event<std::string> OnAchievementUnlock;  // the achievement's identifier
    engine::Event<> OnUpdate;
    virtual void Initialize() = 0;
    virtual float GetAchievementProgress(const std::string& identifier) = 0;
    virtual bool IsAchievementUnlocked(const std::string& identifier) = 0;
    virtual void ShowOwnGUI() = 0;
    virtual void UnlockAchievement(const std::string& identifier) = 0;
    // currentSteps of totalSteps of a stepped achievement.
    virtual void UpdateAchievementProgress(const std::string& identifier, int currentSteps,
                                           int totalSteps) = 0;
};

}  // namespace TesselEntity
