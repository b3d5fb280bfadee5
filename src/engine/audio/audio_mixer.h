#pragma once
// An audio mixer with float parameters exposed by name, holding levels in decibels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AudioMixer {
  public:
    explicit AudioMixer(std::string name = "Mixer")
        : name_(std::move(name)), version_(NextVersion()) {}
    const std::string& Name() const { return name_; }

    // Makes a parameter settable; only exposed parameters can be set or read.
    void Expose(const std::string& parameter, float initialDb = 0.0f);

    // Sets an exposed parameter; returns false (and changes nothing) for an unknown name.
    bool SetFloat(std::string_view parameter, float db);
    // The level of an exposed parameter, or nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    // Linear gain of a level in decibels, for the backend: 10^(db/20).
    static float DbToGain(float db);
    // Moves whenever a parameter is exposed or set: what was read from the mixer before is good
    // while this stays. Never the same for two mixers, or twice for one.
    std::uint64_t version() const { return version_; }

  private:
    // A mixer exposes a handful of parameters, read every frame: a short list, in the order
    // they were exposed, looked through by name.
    std::pair<std::string, float>* Find(std::string_view parameter);
    const std::pair<std::string, float>* Find(std::string_view parameter) const;

    std::string name_;
    std::vector<std::pair<std::string, float>> params_;
    std::uint64_t version_;
    static std::uint64_t NextVersion();
};

}  // namespace engine
