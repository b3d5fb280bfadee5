/*
 * Holds the identifiers that GameplayManager passes to the game services when a level is
 * completed.
 */
#pragma once
// The game's achievement and leaderboard identifiers, as registered with the game services.
namespace GooglePlayIdentifiers {

// The achievements follow the order of the manager's table, from level index 9 for the first in
// steps of ten up to 99 for the last.
inline constexpr const char* achievement_starter = "rowfallach000001";
inline constexpr const char* achievement_trainee = "rowfallach000002";
inline constexpr const char* achievement_rookie = "rowfallach000003";
inline constexpr const char* achievement_novice = "rowfallach000004";
inline constexpr const char* achievement_amateur = "rowfallach000005";
inline constexpr const char* achievement_proficient = "rowfallach000006";
inline constexpr const char* achievement_expert = "rowfallach000007";
inline constexpr const char* achievement_quickfingers = "rowfallach000008";
inline constexpr const char* achievement_master = "rowfallach000009";
inline constexpr const char* achievement_legend = "rowfallach000010";
// Receives the point total after a completed level, if the player is signed in.
inline constexpr const char* leaderboard_global_leaderboard = "rowfalllbd000001";

}  // namespace GooglePlayIdentifiers
