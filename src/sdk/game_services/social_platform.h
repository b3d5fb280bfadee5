#pragma once
// The platform's game-services provider: what the game calls for sign-in, achievements and
// leaderboards. One provider is active at a time; the game-services SDK makes itself the active
// one when activated. Completion handlers run on the main thread in a later frame.
#include <cstdint>
#include <functional>
#include <string>

namespace sdk::game_services {

class ISocialPlatform {
  public:
    using Completion = std::function<void(bool success)>;

    virtual ~ISocialPlatform() = default;

    virtual bool IsLocalUserAuthenticated() const = 0;
    virtual void AuthenticateLocalUser(Completion done) = 0;
    // progress in per cent; 100 unlocks the achievement.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                Completion done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             Completion done) = 0;
    // The built-in screens; nothing while the local user is signed out.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

namespace Social {

// The active provider, or none before any was activated.
ISocialPlatform* Active();
void SetActive(ISocialPlatform* provider);

// Shortcuts through the active provider: signed out, and reports failing at once, without one.
bool IsLocalUserAuthenticated();
void AuthenticateLocalUser(ISocialPlatform::Completion done);
void ReportProgress(const std::string& achievementId, double progress,
                    ISocialPlatform::Completion done);
void ReportScore(std::int64_t score, const std::string& leaderboardId,
                 ISocialPlatform::Completion done);
void ShowAchievementsUI();
void ShowLeaderboardUI();

}  // namespace Social

}  // namespace sdk::game_services
