#pragma once
// Base of leaderboards back ends. None is defined here: a back end implements every operation.
#include "engine/core/component.h"
#include "services/leaderboards/i_leaderboards_adapter.h"
#include "services/type_name.h"

namespace TesselEntity {

class LeaderboardsAdapter : public engine::Component, public ILeaderboardsAdapter {
  public:
    TESSEL_TYPE_NAME(LeaderboardsAdapter, "TesselEntity.LeaderboardsAdapter");

    bool AllowsGlobalReporting() const override = 0;
    bool HasOwnGUI() const override = 0;
    virtual bool IsInitialized() const = 0;
    void Initialize() override = 0;
    void ReportOwnScore(int score) override = 0;
    void ReportScore(const std::string& user, int score) override = 0;
    void RetrieveOwnScore(RetrieveOwnScoreCallback callback) override = 0;
    void ShowOwnGUI() override = 0;
};

}  // namespace TesselEntity
