#pragma once
// What the settings panel needs of the game-services SDK: the local user's signed-in flag and
// the SDK's two built-in screens. The game scene fills it from the SDK it hosts; a missing call
// reads as "not signed in" / does nothing.
#include <functional>

struct GameServicesScreens {
    std::function<bool()> isSignedIn;
    std::function<void()> showAchievements;
    std::function<void()> showLeaderboards;

    bool IsSignedIn() const { return isSignedIn && isSignedIn(); }
};
