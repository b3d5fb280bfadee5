#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

// The polyBLEP correction near a discontinuity of a phase that advances by dt per sample.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

int Frames(double seconds, int rate) {
    return std::max(0, static_cast<int>(std::lround(seconds * rate)));
}

double NoteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Noise::Next() {
    return static_cast<float>(Uniform() * 2 - 1);
}

double Noise::Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

float Oscillator::Next(double frequency, int rate) {
    const double dt = std::clamp(frequency / rate, 0.0, 0.5);
    const double p = phase_;
    double v = 0;
    switch (waveform_) {
        case Waveform::Sine:
            v = std::sin(kTau * p);
            break;
        case Waveform::Triangle:
            v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
            break;
        case Waveform::Sawtooth:
            v = 2 * p - 1 - PolyBlep(p, dt);
            break;
        case Waveform::Square: {
            v = p < 0.5 ? 1 : -1;
            v += PolyBlep(p, dt);
            v -= PolyBlep(std::fmod(p + 0.5, 1.0), dt);
            break;
        }
        case Waveform::Noise:
            v = noise_.Next();
            break;
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

float Percussive(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (attack > 0 && t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / std::max(decay, 1e-6)));
}

float Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    double level;
    if (attack > 0 && t < attack) {
        level = t / attack;
    } else if (decay > 0 && t < attack + decay) {
        level = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    if (t > length) {
        // From the level reached at the note's end.
        const double held = Adsr(length, length, attack, decay, sustain, release);
        if (release <= 0) return 0;
        level = held * std::max(0.0, 1 - (t - length) / release);
    }
    return static_cast<float>(level);
}

float Swell(double t, double peakAt, double length) {
    if (t <= 0 || t >= length) return 0;
    const double x = t < peakAt ? t / peakAt : 1 - (t - peakAt) / (length - peakAt);
    return static_cast<float>(0.5 - 0.5 * std::cos(kTau * 0.5 * x));
}

float LowPass::Process(float x, double cutoff, int rate) {
    const double a = 1 - std::exp(-kTau * std::max(cutoff, 1.0) / rate);
    y_ += static_cast<float>(a) * (x - y_);
    return y_;
}

StateVariable::Out StateVariable::Process(float x, double cutoff, double q, int rate) {
    // Stable for cutoffs well below a sixth of the rate, which is all these sounds ask.
    const double f = 2 * std::sin(kTau * 0.5 * std::min(cutoff, rate / 6.0) / rate);
    const double damp = 1 / std::max(q, 0.5);
    const float high = x - low_ - static_cast<float>(damp) * band_;
    band_ += static_cast<float>(f) * high;
    low_ += static_cast<float>(f) * band_;
    return {low_, band_, high};
}

void Mix(std::vector<float>& into, const std::vector<float>& what, std::size_t at, float gain) {
    if (into.size() < at + what.size()) into.resize(at + what.size(), 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[at + i] += what[i] * gain;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Normalize(std::vector<float>& samples, float peak) {
    const float now = Peak(samples);
    if (now <= 0) return;
    const float k = peak / now;
    for (float& s : samples) s *= k;
}

void Saturate(std::vector<float>& samples, float drive) {
    if (drive <= 0) return;
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples) s = std::tanh(s * drive) * norm;
}

void FoldLoop(std::vector<float>& samples, std::size_t loopFrames) {
    if (loopFrames == 0) {
        samples.clear();
        return;
    }
    for (std::size_t i = loopFrames; i < samples.size(); ++i) {
        samples[(i - loopFrames) % loopFrames] += samples[i];
    }
    samples.resize(loopFrames, 0.0f);
}

void FadeEnds(std::vector<float>& samples, double fadeIn, double fadeOut, int rate) {
    const auto n = samples.size();
    const auto in = std::min<std::size_t>(n, static_cast<std::size_t>(Frames(fadeIn, rate)));
    const auto out = std::min<std::size_t>(n, static_cast<std::size_t>(Frames(fadeOut, rate)));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace engine::synth
