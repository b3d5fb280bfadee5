#pragma once
// A bug report in one key (F9 in the window): a new folder in the data folder's "bug-reports"
// holding the recording of the run so far (which --replay takes, folder and all), the
// preferences and the game-services record as they are now, and a screenshot of the next
// frame drawn.
#include <optional>
#include <string>

#include "app/run_recording.h"
#include "engine/core/world.h"

namespace rowfall {

inline constexpr const char* kBugReportFolder = "bug-reports";

// The folder written, or nothing with the reason in error.
std::optional<std::string> WriteBugReport(engine::World& world, const RunRecording& recording,
                                          std::string* error);

}  // namespace rowfall
