#pragma once
// Where a sound goes: a mixer and the name of its exposed parameter that holds the level of this
// output in decibels (the game's "SoundVolume"). Without a mixer, or for a parameter the mixer
// does not expose, the output is at full level (0 dB).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"

namespace engine {

struct AudioMixerGroup {
    std::shared_ptr<AudioMixer> mixer;
    std::string volumeParameter;

    // The linear gain of the output's level now. Asked for every playing voice every frame:
    // the last answer is kept, good while the mixer, its version and the parameter's name stay.
    float Gain() const {
        if (!mixer) return 1.0f;
        GainCache& c = gainCache;
        if (c.mixer == mixer.get() && c.version == mixer->version() &&
            c.parameter == volumeParameter)
            return c.gain;
        auto db = mixer->GetFloat(volumeParameter);
        const float gain = db ? AudioMixer::DbToGain(*db) : 1.0f;
        c = {mixer.get(), mixer->version(), volumeParameter, gain};
        return gain;
    }
    explicit operator bool() const { return mixer != nullptr; }

    // Gain()'s last answer and what it was worked out from: kept by Gain(), not a setting (an
    // output is made from its first two fields).
    struct GainCache {
        const AudioMixer* mixer = nullptr;
        std::uint64_t version = 0;
        std::string parameter;
        float gain = 1.0f;
    };
    mutable GainCache gainCache{};
};

}  // namespace engine
