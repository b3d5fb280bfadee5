#pragma once
#include <functional>
#include <string>

#include "services/leaderboards/leaderboards_score.h"

namespace TesselEntity {

// Receives the signed-in player's entry: success, and the entry (nullptr when the back end has
// none to give). The entry lives for the duration of the call.
using RetrieveOwnScoreCallback = std::function<void(bool success, const LeaderboardsScore* score)>;

// A leaderboards back end as its users see it.
class ILeaderboardsAdapter {
  public:
    virtual ~ILeaderboardsAdapter() = default;
    virtual bool AllowsGlobalReporting() const = 0;
    virtual bool HasOwnGUI() const = 0;
    virtual void Initialize() = 0;
    virtual void ReportOwnScore(int score) = 0;
    virtual void ReportScore(const std::string& user, int score) = 0;
    virtual void RetrieveOwnScore(RetrieveOwnScoreCallback callback) = 0;
    virtual void ShowOwnGUI() = 0;
};

}  // namespace TesselEntity
