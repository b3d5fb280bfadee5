#include "assembly/game_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/synth.h"

namespace assembly {
namespace {

using engine::AudioClip;
using engine::Waveform;
using namespace engine::synth;

using Samples = std::vector<float>;
using Clip = std::shared_ptr<const AudioClip>;

Clip Make(const std::string& name, double seconds, std::function<Samples()> make) {
    return AudioClip::Lazy(name, Frames(seconds), std::move(make), 1, kRate);
}

// The samples of a voice over seconds: voice(t) at each sample, t in seconds from the start. A
// voice keeps its oscillators and filters as its own state, so each sample follows the last.
template <class Voice>
Samples Render(double seconds, Voice&& voice) {
    const int n = Frames(seconds);
    Samples out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[static_cast<std::size_t>(i)] = static_cast<float>(voice(t));
    }
    return out;
}

// A mallet on a glass bar: the fundamental rings, an inharmonic overtone (about 4x, as a bar
// has) lights the strike and dies fast, and a few milliseconds of filtered noise give the tap.
Samples MalletNote(double frequency, double seconds, double ring, float peak, std::uint32_t seed) {
    Oscillator fundamental(Waveform::Sine), overtone(Waveform::Sine), octave(Waveform::Sine);
    Noise noise(seed);
    StateVariable tap;
    Samples out = Render(seconds, [&](double t) {
        double v = fundamental.Next(frequency) * Percussive(t, 0.0015, ring);
        v += 0.3 * octave.Next(frequency * 2.0) * Percussive(t, 0.0015, ring * 0.45);
        v += 0.22 * overtone.Next(frequency * 3.93) * Percussive(t, 0.001, 0.035);
        const float hiss = noise.Next() * Percussive(t, 0.0005, 0.004);
        v += 0.5 * tap.Process(hiss, 3200, 1.2).band;
        return v;
    });
    FadeEnds(out, 0, 0.02);
    Normalize(out, peak);
    return out;
}

Samples Knock() {
    Oscillator body(Waveform::Sine);
    Noise noise(77);
    LowPass soft;
    Samples out = Render(0.16, [&](double t) {
        const double pitch = 180 + 140 * std::exp(-t / 0.012);
        double v = body.Next(pitch) * Percussive(t, 0.001, 0.04);
        v += 0.4 * soft.Process(noise.Next(), 1800) * Percussive(t, 0.0005, 0.01);
        return v;
    });
    FadeEnds(out, 0, 0.02);
    Normalize(out, GameSoundBank::kKnockPeak);
    return out;
}

// Air rushing past: noise through a band-pass that sweeps up and falls back, swelling in and
// out. A faster ball (more boosts) sounds higher and a little louder.
Samples Whoosh(int boost) {
    const double seconds = 0.42;
    Noise noise(1000u + static_cast<std::uint32_t>(boost));
    StateVariable band, band2;
    const double low = 350.0 * (1 + 0.22 * boost);
    const double high = 1900.0 * (1 + 0.16 * boost);
    Samples out = Render(seconds, [&](double t) {
        const double sweep = std::sin(3.14159265 * std::min(1.0, t / (seconds * 0.8)));
        const double cutoff = low + (high - low) * sweep;
        const float x = noise.Next();
        const float v = band2.Process(band.Process(x, cutoff, 1.6).band, cutoff, 1.6).band;
        return v * Swell(t, seconds * 0.3, seconds);
    });
    Normalize(out, GameSoundBank::kWhooshPeak * (0.82f + 0.045f * static_cast<float>(boost)));
    return out;
}

// The hard hit: a kick-like boom that falls in pitch, with a short burst of low noise on the
// strike, driven into a soft saturation for weight.
Samples HitHard() {
    Oscillator boom(Waveform::Sine), harmonic(Waveform::Triangle);
    Noise noise(31);
    LowPass dark;
    Samples out = Render(0.7, [&](double t) {
        const double pitch = 42 + 150 * std::exp(-t / 0.06);
        double v = boom.Next(pitch) * Percussive(t, 0.002, 0.2);
        v += 0.25 * harmonic.Next(pitch * 2) * Percussive(t, 0.002, 0.08);
        v += 0.6 * dark.Process(noise.Next(), 1400) * Percussive(t, 0.001, 0.025);
        return v;
    });
    Saturate(out, 1.8f);
    FadeEnds(out, 0, 0.05);
    Normalize(out, GameSoundBank::kHitHardPeak);
    return out;
}

// The row breaking: a scatter of short grains of band-passed noise, thick at first and
// thinning out, each at its own pitch, over a low thump.
Samples Crunch() {
    const double seconds = 0.6;
    const int n = Frames(seconds);
    Samples out(static_cast<std::size_t>(n), 0.0f);
    Noise dice(4242);
    for (int g = 0; g < 26; ++g) {
        const double start = 0.3 * std::pow(dice.Uniform(), 1.8);
        const double length = 0.008 + 0.03 * dice.Uniform();
        const double centre = 700 + 3800 * dice.Uniform();
        const float level = static_cast<float>((0.4 + 0.6 * dice.Uniform()) * (1 - start / 0.4));
        Noise noise(static_cast<std::uint32_t>(g * 7919 + 1));
        StateVariable band;
        const Samples grain = Render(length, [&](double t) {
            return band.Process(noise.Next(), centre, 2.5).band * Percussive(t, 0.0008, length / 3);
        });
        Mix(out, grain, static_cast<std::size_t>(Frames(start)), level);
    }
    Oscillator thump(Waveform::Sine);
    Mix(out, Render(seconds, [&](double t) {
            return 0.5f * thump.Next(60 + 40 * std::exp(-t / 0.03)) * Percussive(t, 0.001, 0.07);
        }));
    out.resize(static_cast<std::size_t>(n));
    Saturate(out, 1.4f);
    FadeEnds(out, 0, 0.05);
    Normalize(out, GameSoundBank::kCrunchPeak);
    return out;
}

// A death: a dull thud and a short falling "womp" under it.
Samples Death() {
    Oscillator thud(Waveform::Sine), womp(Waveform::Triangle);
    Noise noise(9);
    LowPass dark, round;
    Samples out = Render(0.8, [&](double t) {
        double v = thud.Next(48 + 70 * std::exp(-t / 0.04)) * Percussive(t, 0.002, 0.11);
        v += 0.7 * dark.Process(noise.Next(), 600) * Percussive(t, 0.001, 0.03);
        const double glide = 294 * std::pow(0.62, std::min(1.0, t / 0.5));
        v += 0.45 * round.Process(womp.Next(glide), 1200) * Swell(t - 0.04, 0.06, 0.7);
        return v;
    });
    Saturate(out, 1.2f);
    FadeEnds(out, 0, 0.08);
    Normalize(out, GameSoundBank::kDeathPeak);
    return out;
}

// A bell-like note: sine partials at 1, 2 and 3 times the pitch with a slight vibrato.
void Bell(Samples& into, double at, double midi, double ring, float level) {
    const double f = NoteFrequency(midi);
    Oscillator a(Waveform::Sine), b(Waveform::Sine), c(Waveform::Sine), lfo(Waveform::Sine);
    const Samples note = Render(ring * 5, [&](double t) {
        const double wobble = 1 + 0.003 * lfo.Next(5.5);
        double v = a.Next(f * wobble) * Percussive(t, 0.003, ring);
        v += 0.35 * b.Next(2 * f * wobble) * Percussive(t, 0.002, ring * 0.4);
        v += 0.12 * c.Next(3 * f * wobble) * Percussive(t, 0.001, ring * 0.2);
        return v;
    });
    Mix(into, note, static_cast<std::size_t>(Frames(at)), level);
}

Samples Win() {
    Samples out;
    const std::array<int, 4> run = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (std::size_t k = 0; k < run.size(); ++k) Bell(out, 0.09 * k, run[k], 0.22, 0.7f);
    for (int midi : {84, 88, 91}) Bell(out, 0.4, midi, 0.45, 0.45f);  // C6 E6 G6 ring on
    out.resize(static_cast<std::size_t>(Frames(1.6)), 0.0f);
    FadeEnds(out, 0, 0.2);
    Normalize(out, GameSoundBank::kWinPeak);
    return out;
}

Samples Click() {
    Oscillator tone(Waveform::Sine);
    Noise noise(5);
    StateVariable crisp;
    Samples out = Render(0.05, [&](double t) {
        double v = tone.Next(1650) * Percussive(t, 0.0005, 0.007);
        v += 0.5 * crisp.Process(noise.Next(), 5000, 0.9).high * Percussive(t, 0.0002, 0.0015);
        return v;
    });
    FadeEnds(out, 0, 0.01);
    Normalize(out, GameSoundBank::kClickPeak);
    return out;
}

Samples PanelHide() {
    Oscillator tone(Waveform::Triangle);
    LowPass soft;
    Samples out = Render(0.12, [&](double t) {
        const double pitch = 420 + 300 * std::exp(-t / 0.03);
        return soft.Process(tone.Next(pitch), 1500) * Percussive(t, 0.004, 0.035);
    });
    FadeEnds(out, 0.002, 0.02);
    Normalize(out, GameSoundBank::kPanelHidePeak);
    return out;
}

// The music: C, A minor, F, G, one bar each at 100 beats a minute. A soft kick on the first and
// third beats, a plucked bass on the eighths, a low-passed pad of two detuned saws holding the
// chord, a quiet bell arpeggio and a tick of hi-hat on the off-beats. Rendered a little longer
// than the loop and folded, so the tails of the last bar ring into the first.
Samples Music() {
    const double beat = 0.6;
    const double bar = 4 * beat;
    const auto loop = static_cast<std::size_t>(Frames(GameSoundBank::kMusicSeconds));
    Samples out(loop + static_cast<std::size_t>(Frames(1.5)), 0.0f);
    struct Chord {
        int root;                // bass note
        std::array<int, 3> pad;  // the chord in the middle octave
    };
    const std::array<Chord, 4> chords = {
        {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}}};
    // Kick.
    for (int b = 0; b < 16; b += 2) {
        Oscillator o(Waveform::Sine);
        const Samples kick = Render(0.3, [&](double t) {
            return o.Next(48 + 70 * std::exp(-t / 0.03)) * Percussive(t, 0.002, 0.09);
        });
        Mix(out, kick, static_cast<std::size_t>(Frames(b * beat)), 0.55f);
    }
    // Hi-hat on the off-beat eighths.
    for (int e = 0; e < 32; ++e) {
        if (e % 2 == 0) continue;
        Noise noise(static_cast<std::uint32_t>(300 + e));
        StateVariable f;
        const Samples hat = Render(0.06, [&](double t) {
            return f.Process(noise.Next(), 7000, 0.8).high * Percussive(t, 0.0005, 0.012);
        });
        Mix(out, hat, static_cast<std::size_t>(Frames(e * beat / 2)), 0.12f);
    }
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const Chord& chord = chords[c];
        const double start = static_cast<double>(c) * bar;
        // Bass: root, root, octave, root on the eighths, twice a bar.
        const std::array<int, 4> pattern = {0, 0, 12, 0};
        for (int e = 0; e < 8; ++e) {
            const double f = NoteFrequency(chord.root + pattern[static_cast<std::size_t>(e % 4)]);
            Oscillator body(Waveform::Sine), edge(Waveform::Triangle);
            LowPass lp;
            const Samples note = Render(0.32, [&](double t) {
                const double v = body.Next(f) + 0.35 * edge.Next(f * 2);
                return lp.Process(static_cast<float>(v), 900) * Percussive(t, 0.004, 0.14);
            });
            Mix(out, note, static_cast<std::size_t>(Frames(start + e * beat / 2)), 0.42f);
        }
        // Pad: the chord held for the bar, swelling in and released into the next.
        for (int midi : chord.pad) {
            Oscillator a(Waveform::Sawtooth, 0.1 * midi), b(Waveform::Sawtooth, 0.37);
            LowPass lp1, lp2;
            const double f = NoteFrequency(midi);
            const Samples pad = Render(bar + 0.5, [&](double t) {
                const float v = 0.5f * (a.Next(f * 1.0035) + b.Next(f * 0.9965));
                return lp2.Process(lp1.Process(v, 1100), 1100) * Adsr(t, bar, 0.35, 0.5, 0.7, 0.45);
            });
            Mix(out, pad, static_cast<std::size_t>(Frames(start)), 0.1f);
        }
        // Arpeggio: up the chord and back over the bar's eighths, an octave up.
        const std::array<int, 8> steps = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int midi =
                chord.pad[static_cast<std::size_t>(steps[static_cast<std::size_t>(e)])] + 12;
            Bell(out, start + e * beat / 2, midi, 0.12, e % 2 == 0 ? 0.16f : 0.1f);
        }
    }
    FoldLoop(out, loop);
    Saturate(out, 0.8f);
    Normalize(out, GameSoundBank::kMusicPeak);
    return out;
}

}  // namespace

const std::vector<int>& GameSoundBank::BounceNotes() {
    // C major pentatonic from C5: every pair of notes sounds well together, and the series
    // climbs an octave and a third.
    static const std::vector<int> notes = {72, 74, 76, 79, 81, 84, 86, 88};
    return notes;
}

const GameSoundBank& GameSoundBank::Get() {
    static const GameSoundBank bank = [] {
        GameSoundBank b;
        const auto& notes = BounceNotes();
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const double f = NoteFrequency(notes[i]);
            // Higher notes ring a little shorter, as a bar does.
            const double ring = 0.2 - 0.012 * static_cast<double>(i);
            const auto seed = static_cast<std::uint32_t>(i + 1);
            b.bounces.push_back(Make("Bounce " + std::to_string(i + 1), 0.5, [f, ring, seed] {
                return MalletNote(f, 0.5, ring, kBouncePeak, seed);
            }));
        }
        b.knock = Make("Knock", 0.16, Knock);
        for (int boost = 1; boost <= 5; ++boost) {
            b.whooshes.push_back(
                Make("Whoosh " + std::to_string(boost), 0.42, [boost] { return Whoosh(boost); }));
        }
        b.hitHard = Make("Hit Hard", 0.7, HitHard);
        b.crunch = Make("Crunch", 0.6, Crunch);
        b.death = Make("Death", 0.8, Death);
        b.win = Make("Win", 1.6, Win);
        b.click = Make("Click", 0.05, Click);
        b.panelHide = Make("Panel Hide", 0.12, PanelHide);
        b.music = Make("Music", kMusicSeconds, Music);
        return b;
    }();
    return bank;
}

std::vector<std::shared_ptr<const engine::AudioClip>> GameSoundBank::All() const {
    std::vector<Clip> all(bounces.begin(), bounces.end());
    all.push_back(knock);
    all.insert(all.end(), whooshes.begin(), whooshes.end());
    for (const Clip& c : {hitHard, crunch, death, win, click, panelHide, music}) all.push_back(c);
    return all;
}

}  // namespace assembly
