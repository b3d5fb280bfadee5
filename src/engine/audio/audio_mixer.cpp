/*
 * Looks up mixer levels by name without ever adding an entry, and converts decibels to gain.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace engine {

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto it = params_.find(parameter);
    if (it == params_.end()) return false;
    it->second = db;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto it = params_.find(parameter);
    if (it == params_.end()) return std::nullopt;
    return it->second;
}

float AudioMixer::DbToGain(float db) {
    // 0 dB gives 1 and -20 dB gives 0.1.
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
