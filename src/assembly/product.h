#pragma once
// Who the game is to the system: its package identifier, its data folder and the salt of its
// device identifier (fixed for good: the storage keystream derives from that identifier).
#include "engine/platform/device.h"

namespace rowfall {

inline engine::ApplicationIdentity ProductIdentity() {
    return {.packageIdentifier = "io.rowfall.game",
            .dataFolderName = "rowfall",
            .deviceIdSalt = "io.rowfall.game/device-unique-identifier/v1:"};
}

}  // namespace rowfall
