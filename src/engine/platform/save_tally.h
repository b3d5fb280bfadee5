#pragma once
// A count of the run's saves, from every store that writes the player's files (preferences,
// records), so that the program can tell a run whose saves all failed from one that kept its
// progress, and say why. Safe from any thread.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class SaveTally {
  public:
    static void Succeeded();
    // A save that failed, or was skipped because the file may not be written over; reason says
    // why in a few words, for the one line a failed run ends with.
    static void Failed(std::string_view reason);
    // The same with the reason taken from error: the system's own words for a failed call
    // ("No space left on device: '/data/prefs.json'"), else its message.
    static void Failed(const std::exception& error);
    static std::string ReasonOf(const std::exception& error);

    static int SucceededCount();
    static int FailedCount();
    // The reason of the latest failure; empty when none failed.
    static std::string LastFailure();
    // True when saves were made and none of them succeeded.
    static bool AllFailed();

    static void ResetForTests();
};

}  // namespace engine
