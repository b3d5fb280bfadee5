/*
 * Converts between linear gain and mixer level with a natural logarithm and its inverse.
 */
#include "extensions/scene/audio_mixer_extensions.h"

#include <algorithm>
#include <cmath>

namespace Extensions::AudioMixerExtensions {

void SetFloatAsLinear(engine::AudioMixer& audioMixer, std::string_view name, float value) {
    // The floor keeps the logarithm finite: 0 becomes 0.002, about -124.3, while 1 gives 0.
    float clamped = std::clamp(value, 0.002f, 1.0f);
    audioMixer.SetFloat(name, 20.0f * std::log(clamped));
}

void GetFloatAsLinear(const engine::AudioMixer& audioMixer, std::string_view name, float& value) {
    if (auto level = audioMixer.GetFloat(name)) value = std::exp(*level * 0.05f);
}

}  // namespace Extensions::AudioMixerExtensions
