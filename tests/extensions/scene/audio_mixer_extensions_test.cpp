/*
 * Checks the conversion between linear gains and the logarithmic levels stored in a mixer, in both
 * directions and for a parameter the mixer does not expose.
 */
#include "extensions/scene/audio_mixer_extensions.h"

#include <gtest/gtest.h>

using Extensions::AudioMixerExtensions::GetFloatAsLinear;
using Extensions::AudioMixerExtensions::SetFloatAsLinear;

TEST(AudioMixerExtensions, SetsNaturalLogLevelsFromClampedGains) {
    // The level is 20 * ln(gain) after clamping the gain to 0.002..1. So 0.5 gives 20 * -0.6931 =
    // -13.8629, and 0.001 is raised to 0.002, giving -124.2922.
    struct Case {
        float gain;
        float level;
    } cases[] = {
        {1.0f, 0.0f},       {5.0f, 0.0f},        {0.5f, -13.8629f},
        {0.0f, -124.2922f}, {-3.0f, -124.2922f}, {0.001f, -124.2922f},
    };
    for (const auto& c : cases) {
        engine::AudioMixer mixer;
        mixer.Expose("SoundVolume", 7.0f);
        SetFloatAsLinear(mixer, "SoundVolume", c.gain);
        EXPECT_NEAR(*mixer.GetFloat("SoundVolume"), c.level, 1e-3f) << "gain " << c.gain;
    }
}

TEST(AudioMixerExtensions, ReadsBackTheClampedGain) {
    engine::AudioMixer mixer;
    mixer.Expose("SoundVolume");
    SetFloatAsLinear(mixer, "SoundVolume", 0.0f);
    float value = -1.0f;
    GetFloatAsLinear(mixer, "SoundVolume", value);
    EXPECT_NEAR(value, 0.002f, 1e-6f);
}

TEST(AudioMixerExtensions, UnknownParameterIsIgnoredAndLeavesValue) {
    engine::AudioMixer mixer;
    SetFloatAsLinear(mixer, "Missing", 0.5f);
    EXPECT_FALSE(mixer.GetFloat("Missing").has_value());
    // A start value no conversion produces here, so any write would show.
    float value = 42.0f;
    GetFloatAsLinear(mixer, "Missing", value);
    EXPECT_EQ(value, 42.0f);
}
