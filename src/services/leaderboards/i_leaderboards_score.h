#pragma once
#include <string>

namespace TesselEntity {

// One entry of a leaderboard, as a back end hands it back.
class ILeaderboardsScore {
  public:
    virtual ~ILeaderboardsScore() = default;
    virtual const std::string& LeaderboardIdentifier() const = 0;
    virtual int Rank() const = 0;
    virtual const std::string& PlayerName() const = 0;
    virtual int Score() const = 0;
};

}  // namespace TesselEntity
