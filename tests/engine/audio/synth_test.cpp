// The synthesiser's parts, held to their numbers: pitch, envelopes, filters, levels, loops.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::synth;

namespace {

// Zero crossings upwards per second.
double Frequency(const std::vector<float>& s, int rate = kRate) {
    int ups = 0;
    for (std::size_t i = 1; i < s.size(); ++i) ups += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    return ups * static_cast<double>(rate) / static_cast<double>(s.size());
}

std::vector<float> Render(Oscillator o, double f, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (float& v : out) v = o.Next(f);
    return out;
}

}  // namespace

TEST(Synth, OscillatorsKeepTheirPitchAndRange) {
    for (auto w : {engine::Waveform::Sine, engine::Waveform::Triangle, engine::Waveform::Sawtooth,
                   engine::Waveform::Square}) {
        const auto s = Render(Oscillator(w), 441, kRate);
        EXPECT_NEAR(Frequency(s), 441, 2) << static_cast<int>(w);
        EXPECT_LE(Peak(s), 1.3f) << static_cast<int>(w);  // band-limiting overshoots a little
        EXPECT_GT(Rms(s), 0.4f) << static_cast<int>(w);
    }
    EXPECT_NEAR(NoteFrequency(69), 440.0, 1e-9);
    EXPECT_NEAR(NoteFrequency(81), 880.0, 1e-9);
}

TEST(Synth, EnvelopesRiseAndFallAsTold) {
    EXPECT_FLOAT_EQ(Percussive(0.005, 0.01, 0.1), 0.5f);
    EXPECT_FLOAT_EQ(Percussive(0.01, 0.01, 0.1), 1.0f);
    EXPECT_NEAR(Percussive(0.11, 0.01, 0.1), std::exp(-1.0), 1e-6);
    EXPECT_EQ(Percussive(-1, 0.01, 0.1), 0.0f);
    EXPECT_FLOAT_EQ(Adsr(0.05, 1, 0.1, 0.1, 0.5, 0.2), 0.5f);  // half-way up
    EXPECT_FLOAT_EQ(Adsr(0.5, 1, 0.1, 0.1, 0.5, 0.2), 0.5f);   // sustain
    EXPECT_FLOAT_EQ(Adsr(1.1, 1, 0.1, 0.1, 0.5, 0.2), 0.25f);  // half-way down the release
    EXPECT_EQ(Adsr(1.3, 1, 0.1, 0.1, 0.5, 0.2), 0.0f);
    EXPECT_FLOAT_EQ(Swell(0.5, 0.5, 1), 1.0f);
    EXPECT_EQ(Swell(0, 0.5, 1), 0.0f);
    EXPECT_EQ(Swell(1, 0.5, 1), 0.0f);
}

TEST(Synth, ALowPassKeepsTheLowAndDampsTheHigh) {
    auto through = [](double f) {
        LowPass lp;
        Oscillator o;
        std::vector<float> out(kRate / 4);
        for (float& v : out) v = lp.Process(o.Next(f), 500);
        return Rms(std::vector<float>(out.begin() + kRate / 8, out.end()));
    };
    EXPECT_GT(through(100), 0.6f);
    EXPECT_LT(through(8000), 0.1f);
}

TEST(Synth, LevelsAndLoops) {
    std::vector<float> s = {0.1f, -0.4f, 0.2f};
    EXPECT_FLOAT_EQ(Peak(s), 0.4f);
    Normalize(s, 0.8f);
    EXPECT_FLOAT_EQ(s[1], -0.8f);
    std::vector<float> quiet(4, 0.0f);
    Normalize(quiet, 1);
    EXPECT_EQ(quiet, std::vector<float>(4, 0.0f));
    // Full scale stays full scale, and what lies below it is rounded, never pushed past it.
    std::vector<float> loud = {1, -1, 0.5f};
    Saturate(loud, 2);
    EXPECT_NEAR(Peak(loud), 1.0f, 1e-6f);
    EXPECT_GT(loud[2], 0.5f);
    EXPECT_LT(loud[2], 1.0f);

    // What rings past the loop's end comes back at its start.
    std::vector<float> loop = {1, 2, 3, 4, 10, 20};
    FoldLoop(loop, 4);
    EXPECT_EQ(loop, (std::vector<float>{11, 22, 3, 4}));

    std::vector<float> into = {1, 1};
    Mix(into, {1, 1, 1}, 1, 0.5f);
    EXPECT_EQ(into, (std::vector<float>{1, 1.5f, 0.5f, 0.5f}));
}
