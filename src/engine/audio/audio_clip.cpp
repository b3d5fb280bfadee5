#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/errors.h"

namespace engine {
namespace {

std::atomic<std::size_t> synthesisCount{0};

// What every clip needs: at least one channel and a frequency of at least 1 hertz.
void RequireLayout(int channels, int frequency) {
    if (channels < 1)
        throw ArgumentOutOfRangeException("An audio clip needs at least one channel.", "channels");
    if (frequency < 1)
        throw ArgumentOutOfRangeException("An audio clip's frequency must be at least 1 hertz.",
                                          "frequency");
}

// The frames of a made clip of seconds at sampleRate (rounded); lengthError names the clip's
// kind when the length is not 0 or more seconds.
std::size_t FramesOf(float seconds, int sampleRate, const char* lengthError) {
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw ArgumentOutOfRangeException(lengthError, "seconds");
    if (sampleRate < 1)
        throw ArgumentOutOfRangeException("The sample rate must be at least 1 hertz.",
                                          "sampleRate");
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    RequireLayout(channels, frequency);
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw ArgumentException(
            "The sample count is not a whole number of frames for the channel count.", "samples");
    }
    for (float s : samples) {
        if (!std::isfinite(s))
            throw ArgumentException("An audio sample is not a finite number.", "samples");
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds,
                                           float volume, Waveform waveform, int sampleRate) {
    if (!(frequency > 0) || !std::isfinite(frequency)) {
        throw ArgumentOutOfRangeException("A tone's frequency must be above 0 hertz.", "frequency");
    }
    const std::size_t frames =
        FramesOf(seconds, sampleRate, "A tone's length must be 0 or more seconds.");
    float amp = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    std::vector<float> data(frames);
    const double rate = sampleRate;
    const double fade = std::min(0.005 * rate, static_cast<double>(frames) / 2);
    std::uint32_t noise = 0x12345678u ^ static_cast<std::uint32_t>(frequency * 1000);
    if (noise == 0) noise = 1;
    for (std::size_t i = 0; i < frames; ++i) {
        double phase = std::fmod(static_cast<double>(i) * frequency / rate, 1.0);
        double v = 0;
        switch (waveform) {
            case Waveform::Sine:
                v = std::sin(2 * 3.14159265358979323846 * phase);
                break;
            case Waveform::Square:
                v = phase < 0.5 ? 1 : -1;
                break;
            case Waveform::Triangle:
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case Waveform::Sawtooth:
                v = 2 * phase - 1;
                break;
            case Waveform::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                v = static_cast<double>(noise) / 2147483647.5 - 1;
                break;
        }
        double envelope = 1;
        double fromEnd = static_cast<double>(frames - 1 - i);
        if (fade > 0) envelope = std::min({1.0, static_cast<double>(i) / fade, fromEnd / fade});
        data[i] = static_cast<float>(v * amp * envelope);
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(data), 1, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds, int sampleRate) {
    const std::size_t frames =
        FramesOf(seconds, sampleRate, "A clip's length must be 0 or more seconds.");
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::vector<float>(frames, 0.0f), 1, sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::Lazy(std::string name, int frames, Synthesis make,
                                           int channels, int frequency) {
    RequireLayout(channels, frequency);
    if (frames < 0)
        throw ArgumentOutOfRangeException("An audio clip cannot have a negative length.", "frames");
    if (!make) throw ArgumentNullException("A lazy audio clip needs its synthesis.", "make");
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, frequency));
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::data() const {
    if (make_) {
        std::call_once(once_, [this] {
            std::vector<float> samples = make_();
            samples.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_),
                           0.0f);
            for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            data_ = std::move(samples);
            made_.store(true, std::memory_order_release);
            synthesisCount.fetch_add(1, std::memory_order_relaxed);
        });
    }
    return data_;
}

bool AudioClip::synthesised() const {
    return !make_ || made_.load(std::memory_order_acquire);
}

std::size_t AudioClip::SynthesisCount() {
    return synthesisCount.load(std::memory_order_relaxed);
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const std::vector<float>& samples = data();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(channels_);
    const auto rate = static_cast<std::uint32_t>(frequency_);
    // Sized once and written by position.
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::size_t at = 0;
    auto put16 = [&out, &at](std::uint32_t v) {
        out[at++] = static_cast<std::uint8_t>(v & 0xFF);
        out[at++] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    auto tag = [&out, &at](const char* t) {
        for (int k = 0; k < 4; ++k) out[at++] = static_cast<std::uint8_t>(t[k]);
    };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(channels);
    put32(rate);
    put32(rate * channels * 2);
    put16(channels * 2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (float s : samples) {
        auto v = static_cast<std::int32_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return out;
}

}  // namespace engine
