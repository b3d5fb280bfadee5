#pragma once
// The game as the program sets it up in a world on its backend: the game scene registered with
// the levels and loaded, the service unit bound to the world. One set-up for the program, its
// replays and the tools that make recordings, so that they all play the same game.
#include <cstdint>

#include "engine/core/world.h"
#include "gameplay/level_definition.h"

namespace rowfall {

void LoadGameScene(engine::World& world, const LevelSet& levels);
// Fixes every seeded generator of a run to seed (--seed, a recording's seed).
void SeedRun(std::uint32_t seed);
// The built-in player closes ads itself, so the stand-in networks' simulated viewer stays
// still; a setting made outside (the environment) wins.
void LeaveAdsToThePlayer();

}  // namespace rowfall
