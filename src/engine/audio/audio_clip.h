#pragma once
// A sound as PCM samples: 32-bit floats in -1..1, interleaved by channel, at a sample rate.
// Clips are made by code (tones, or given samples) and shared through std::shared_ptr.
#include <cstdint>
#include <memory>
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

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const {
        return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
    }
    // Seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

    // The clip as a 16-bit PCM RIFF/WAVE file, as the audio backends load sounds.
    std::vector<std::uint8_t> EncodeWav() const;

  private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
        : name_(std::move(name)),
          data_(std::move(data)),
          channels_(channels),
          frequency_(frequency) {}
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace engine
