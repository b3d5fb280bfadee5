/*
 * Holds one leaderboard entry as a value behind the ILeaderboardsScore interface, storing rank and
 * score exactly as given, with no range check.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "services/leaderboards/i_leaderboards_score.h"

namespace TesselEntity {

// A plain value: its four fields are set by the constructor and never change.
class LeaderboardsScore : public ILeaderboardsScore {
  public:
    // Strings come in by value and are moved, so a caller passing a temporary pays for no copy.
    LeaderboardsScore(std::string leaderboardIdentifier, std::int32_t rank, std::string playerName,
                      std::int32_t score)
        : leaderboardIdentifier(std::move(leaderboardIdentifier)),
          rank(rank),
          playerName(std::move(playerName)),
          score(score) {}

    // Refers into this object, so the reference must not outlive it.
    const std::string& LeaderboardIdentifier() const override { return leaderboardIdentifier; }
    int Rank() const override { return rank; }
    const std::string& PlayerName() const override { return playerName; }
    int Score() const override { return score; }

  private:
    std::string leaderboardIdentifier;
    std::int32_t rank;
    std::string playerName;
    std::int32_t score;
};

}  // namespace TesselEntity
