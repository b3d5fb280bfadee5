#pragma once
// A sound as PCM samples: 32-bit floats in -1..1, interleaved by channel, at a sample rate.
// Clips are made by code (tones, given samples, or a synthesiser run on first use) and shared
// through std::shared_ptr.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

class AudioClip {
  public:
    // Throws ArgumentOutOfRangeException for channels or frequency below 1, and ArgumentException
    // when the sample count is not a whole number of frames or a sample is not finite.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    // A mono tone of `seconds` at `frequency` hertz, peak amplitude `volume` (clamped to 0..1),
    // with 5 ms fades at both ends so it starts and stops without a click. Noise is the same
    // for the same arguments. Throws ArgumentOutOfRangeException for a frequency that is not
    // above 0, a negative or non-finite length, or a sample rate below 1.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           float volume = 0.5f, Waveform waveform = Waveform::Sine,
                                           int sampleRate = 44100);
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds,
                                              int sampleRate = 44100);
    // A clip of `frames` sample frames whose samples `make` computes the first time they are
    // asked for (data(), EncodeWav()): only an audio output ever asks, so a run without one
    // (headless, tests of play) never pays for the synthesis. What make returns is fitted to
    // the length (cut, or padded with silence) and held to -1..1, a sample that is not finite
    // reading as 0. Throws ArgumentOutOfRangeException for channels or frequency below 1 or a
    // negative frame count, ArgumentNullException without make.
    using Synthesis = std::function<std::vector<float>()>;
    static std::shared_ptr<AudioClip> Lazy(std::string name, int frames, Synthesis make,
                                           int channels = 1, int frequency = 44100);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // The samples; a lazy clip computes them here, once (safe from any thread).
    const std::vector<float>& data() const;
    // The samples exist: always for a clip given its samples, after the first data() for a
    // lazy one.
    bool synthesised() const;
    // Lazy clips whose samples were computed in this process.
    static std::size_t SynthesisCount();

    // The clip as a 16-bit PCM RIFF/WAVE file, as the audio backends load sounds.
    std::vector<std::uint8_t> EncodeWav() const;

  private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
        : name_(std::move(name)),
          data_(std::move(data)),
          channels_(channels),
          frequency_(frequency),
          frames_(static_cast<int>(data_.size() / static_cast<std::size_t>(channels))) {}
    std::string name_;
    mutable std::vector<float> data_;
    int channels_;
    int frequency_;
    int frames_;
    Synthesis make_;  // empty once run, and for clips given their samples
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
};

}  // namespace engine
