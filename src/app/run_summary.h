#pragma once
// The end of a run on the command line: the --json summary (only what the seed and the input
// determine, so that two runs of one seed, or a run and its replay, print the same line) and
// the figures that vary from run to run on a line of their own.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/run_recorder.h"
#include "engine/core/world.h"

namespace rowfall {

nlohmann::json RunSummary(std::int64_t frames, engine::World& world, const RunRecorder& recorder);
// "run figures: {"headless":true,"peakMemoryKB":19652}" on stderr: how the run was played and
// the process's peak resident memory (-1 where unknown).
void PrintRunFigures(bool headless);

}  // namespace rowfall
