#pragma once
// Where a sound goes: a mixer and the name of its exposed parameter that holds the level of this
// output in decibels (the game's "SoundVolume"). Without a mixer, or for a parameter the mixer
// does not expose, the output is at full level (0 dB).
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"

namespace engine {

struct AudioMixerGroup {
    std::shared_ptr<AudioMixer> mixer;
    std::string volumeParameter;

    // The linear gain of the output's level now.
    float Gain() const {
        if (!mixer) return 1.0f;
        auto db = mixer->GetFloat(volumeParameter);
        return db ? AudioMixer::DbToGain(*db) : 1.0f;
    }
    explicit operator bool() const { return mixer != nullptr; }
};

}  // namespace engine
