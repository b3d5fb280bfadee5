#include "engine/platform/preference_flush.h"

#include "engine/platform/player_prefs.h"

namespace engine {

void PreferenceFlush::EndFrame(World&) {
    PlayerPrefs::SaveIfChanged();
}

void PreferenceFlush::Shutdown(World&) {
    PlayerPrefs::SaveIfChanged();
}

}  // namespace engine
