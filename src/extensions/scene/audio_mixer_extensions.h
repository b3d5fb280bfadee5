#pragma once
// Mixer levels as linear gains: the mixer holds decibels, callers think in 0..1.
#include <string_view>

#include "engine/audio/audio_mixer.h"

namespace Extensions::AudioMixerExtensions {

// Sets the exposed parameter to 20 * ln(gain), the gain clamped into [0.002, 1]. An unknown
// parameter is ignored.
void SetFloatAsLinear(engine::AudioMixer& audioMixer, std::string_view name, float value);
// Writes e^(level * 0.05) to value when the parameter exists; leaves value unchanged otherwise.
void GetFloatAsLinear(const engine::AudioMixer& audioMixer, std::string_view name, float& value);

}  // namespace Extensions::AudioMixerExtensions
