#pragma once
// Small building blocks for sounds made in code: oscillators that follow a changing pitch,
// envelopes, filters, noise, and buffer operations (mixing, peak and loudness, a loop folded
// onto itself). Everything is deterministic: the same calls give the same samples, so a sound
// can be tested by its numbers. Mono buffers of floats at a given sample rate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTau = 6.283185307179586;

// Sample frames in a length of time (rounded).
int Frames(double seconds, int rate = kRate);
// The frequency of a MIDI note number (69 is A4 at 440 Hz).
double NoteFrequency(double midi);

// White noise in -1..1 from a seed (never 0 internally).
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
    float Next();
    // A uniform number in [0, 1).
    double Uniform();

  private:
    std::uint32_t state_;
};

// An oscillator whose frequency may change every sample. Saw and square are band-limited
// (polyBLEP), so high notes and sweeps do not alias into a harsh buzz.
class Oscillator {
  public:
    explicit Oscillator(Waveform waveform = Waveform::Sine, double phase = 0)
        : waveform_(waveform), phase_(phase) {}
    float Next(double frequency, int rate = kRate);

  private:
    Waveform waveform_;
    double phase_;  // 0..1
    Noise noise_;
};

// A linear rise over attack seconds, then an exponential fall with the time constant decay.
float Percussive(double t, double attack, double decay);
// Attack, decay to sustain, hold until the note's length, release; 0 after.
float Adsr(double t, double length, double attack, double decay, double sustain, double release);
// A raised-cosine swell: 0 at 0, 1 at peakAt, 0 again at length.
float Swell(double t, double peakAt, double length);

// One-pole low-pass.
class LowPass {
  public:
    float Process(float x, double cutoff, int rate = kRate);

  private:
    float y_ = 0;
};

// A state-variable filter (two integrators): low, band and high outputs of one input.
class StateVariable {
  public:
    struct Out {
        float low, band, high;
    };
    // q above 0.5; higher rings more.
    Out Process(float x, double cutoff, double q, int rate = kRate);

  private:
    float low_ = 0, band_ = 0;
};

// Adds what, times gain, into into from frame at (into grows as needed).
void Mix(std::vector<float>& into, const std::vector<float>& what, std::size_t at = 0,
         float gain = 1);
// The largest magnitude, and the root mean square.
float Peak(const std::vector<float>& samples);
float Rms(const std::vector<float>& samples);
// Scales so that the largest magnitude is peak (a silent buffer stays silent).
void Normalize(std::vector<float>& samples, float peak);
// A gentle saturation (tanh) with the given drive, which rounds peaks instead of clipping.
void Saturate(std::vector<float>& samples, float drive);
// Cuts the buffer to loopFrames, adding what rings on past the end onto the start, so that the
// loop joins without a gap or a click.
void FoldLoop(std::vector<float>& samples, std::size_t loopFrames);
// Short fades at both ends (seconds), so a clip starts and stops without a click.
void FadeEnds(std::vector<float>& samples, double fadeIn, double fadeOut, int rate = kRate);

}  // namespace engine::synth
