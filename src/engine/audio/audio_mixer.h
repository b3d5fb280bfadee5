#pragma once
// An audio mixer with float parameters exposed by name, holding levels in decibels.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
  public:
    explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    // Makes a parameter settable; only exposed parameters can be set or read.
    void Expose(const std::string& parameter, float initialDb = 0.0f) {
        params_[parameter] = initialDb;
    }

    // Sets an exposed parameter; returns false (and changes nothing) for an unknown name.
    bool SetFloat(std::string_view parameter, float db);
    // The level of an exposed parameter, or nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    // Linear gain of a level in decibels, for the backend: 10^(db/20).
    static float DbToGain(float db);

  private:
    std::string name_;
    std::map<std::string, float, std::less<>> params_;
};

}  // namespace engine
