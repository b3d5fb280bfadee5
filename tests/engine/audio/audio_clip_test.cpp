#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/errors.h"

using namespace engine;

TEST(AudioClipTest, TonesHaveTheirLengthPitchAndPeak) {
    auto clip = AudioClip::Tone("Bounce1", 441, 0.5f, 0.8f, Waveform::Sine, 44100);
    EXPECT_EQ(clip->name(), "Bounce1");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    // 0.5 s at 44100 samples per second gives 22050.
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    const auto& d = clip->data();
    float peak = 0;
    for (float s : d) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.8f, 1e-3f);
    // Fades at both ends: no click at the start or the end.
    EXPECT_EQ(d.front(), 0.0f);
    EXPECT_EQ(d.back(), 0.0f);
    // 441 Hz at 44.1 kHz: one period every 100 samples.
    EXPECT_NEAR(d[1025], d[1125], 1e-4f);
    // Index 1025 is a quarter into its period, a crest, and 1075 is half a period later, the
    // trough. Samples this far in are used because the fades at the ends would spoil the symmetry.
    EXPECT_NEAR(d[1025], -d[1075], 1e-4f);

    auto square = AudioClip::Tone("Hit", 100, 0.1f, 2.0f, Waveform::Square, 8000);
    // A period is 8000 / 100 = 80 samples, so 180 lies 20 samples into the third one, within the
    // high half.
    EXPECT_FLOAT_EQ(square->data()[180], 1.0f);  // the volume is clamped to 1
    auto a = AudioClip::Tone("Noise", 1, 0.1f, 0.5f, Waveform::Noise);
    auto b = AudioClip::Tone("Noise", 1, 0.1f, 0.5f, Waveform::Noise);
    // Noise has to be repeatable: equal arguments give equal samples.
    EXPECT_EQ(a->data(), b->data());
    EXPECT_EQ(AudioClip::Silence("Rest", 0.25f, 1000)->samples(), 250);
}

TEST(AudioClipTest, BadArgumentsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(AudioClip::Tone("x", 0, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Tone("x", nan, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Tone("x", 440, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Tone("x", 440, 1, 0.5f, Waveform::Sine, 0),
                 ArgumentOutOfRangeException);
    // Three values cannot be split evenly over two channels.
    EXPECT_THROW(AudioClip::Create("x", {0, 0, 0}, 2, 44100), ArgumentException);
    EXPECT_THROW(AudioClip::Create("x", {0, 0}, 0, 44100), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("x", {0, 0}, 1, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Create("x", {0, nan}, 1, 44100), ArgumentException);
    auto stereo = AudioClip::Create("Stereo", {0.5f, -0.5f, 1, -1}, 2, 22050);
    // samples() counts per channel: 4 values / 2 channels = 2.
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 2.0f / 22050.0f);
}

TEST(AudioClipTest, EncodesAsSixteenBitWave) {
    auto clip = AudioClip::Create("Click", {0, 1, -1, 0.5f}, 2, 22050);
    auto wav = clip->EncodeWav();
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    auto u16 = [&wav](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16));
    };
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(u16(20), 1);       // PCM
    EXPECT_EQ(u16(22), 2);       // channels
    EXPECT_EQ(u32(24), 22050u);  // sample rate
    // Bytes per second: 22050 frames of 2 channels at 2 bytes each.
    EXPECT_EQ(u32(28), 22050u * 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    // Data starts at byte 44, so the second value, 1, sits at 46.
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), 32767);
    // Full scale is symmetric: -1 becomes -32767, not -32768.
    EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -32767);
    // 0.5 * 32767 = 16383.5, which rounds up.
    EXPECT_EQ(static_cast<std::int16_t>(u16(50)), 16384);
}

// A lazy clip knows its length without its samples, computes them once on first ask, and fits
// what the synthesis returns to that length and range.
TEST(AudioClipTest, ALazyClipIsSynthesisedOnceOnFirstUse) {
    int runs = 0;
    auto clip = AudioClip::Lazy(
        "Lazy", 4,
        [&runs] {
            ++runs;
            return std::vector<float>{0.5f, 2.0f, std::numeric_limits<float>::quiet_NaN(), -3.0f,
                                      0.25f};  // one too many
        },
        1, 1000);
    const std::size_t before = AudioClip::SynthesisCount();
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 0.004f);
    EXPECT_FALSE(clip->synthesised());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, 1.0f, 0.0f, -1.0f}));
    EXPECT_TRUE(clip->synthesised());
    EXPECT_EQ(clip->EncodeWav().size(), 44u + 8u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(AudioClip::SynthesisCount(), before + 1);

    auto shortOne = AudioClip::Lazy("Short", 3, [] { return std::vector<float>{0.1f}; });
    EXPECT_EQ(shortOne->data(), (std::vector<float>{0.1f, 0.0f, 0.0f}));  // padded with silence

    EXPECT_THROW(AudioClip::Lazy("X", -1, [] { return std::vector<float>{}; }),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(AudioClip::Lazy("X", 1, nullptr), ArgumentNullException);
    EXPECT_THROW(AudioClip::Lazy(
                     "X", 1, [] { return std::vector<float>{}; }, 0),
                 ArgumentOutOfRangeException);
}
