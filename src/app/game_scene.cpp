#include "app/game_scene.h"

#include <stdlib.h>

#include "assembly/shaft_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/shared_random.h"
#include "extensions/collections/i_list_extensions.h"
#include "services/tessel_unit.h"

namespace rowfall {

void LoadGameScene(engine::World& world, const LevelSet& levels) {
    // The record of plays is for tests reading what was heard; a long run keeps only a few.
    world.GetSystem<engine::AudioSystem>().recordLimit = 64;
    // The service framework's accessors find their unit in this world, even before it exists.
    TesselEntity::TesselUnit::UseWorld(world);
    assembly::RegisterShaftScene(world, levels);
    world.LoadSceneNow(assembly::kGameScene);
}

void SeedRun(std::uint32_t seed) {
    engine::Random::InitState(seed);
    Extensions::IListExtensions::SetSeed(static_cast<int>(seed));
}

void LeaveAdsToThePlayer() {
    ::setenv("ROWFALL_ADMOB_VIEWER", "none", 0);
    ::setenv("ROWFALL_ZEPHRA_VIEWER", "none", 0);
}

}  // namespace rowfall
