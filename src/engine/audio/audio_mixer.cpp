#include "engine/audio/audio_mixer.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#include "compat/bit.h"

namespace engine {

std::uint64_t AudioMixer::NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::pair<std::string, float>* AudioMixer::Find(std::string_view parameter) {
    for (auto& p : params_) {
        if (p.first == parameter) return &p;
    }
    return nullptr;
}

const std::pair<std::string, float>* AudioMixer::Find(std::string_view parameter) const {
    for (const auto& p : params_) {
        if (p.first == parameter) return &p;
    }
    return nullptr;
}

void AudioMixer::Expose(const std::string& parameter, float initialDb) {
    version_ = NextVersion();
    if (auto* p = Find(parameter)) {
        p->second = initialDb;
        return;
    }
    params_.emplace_back(parameter, initialDb);
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto* p = Find(parameter);
    if (!p) return false;
    // The game sets its levels every frame, mostly to what they were: that is no change.
    if (compat::bit_cast<std::uint32_t>(p->second) == compat::bit_cast<std::uint32_t>(db))
        return true;
    p->second = db;
    version_ = NextVersion();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto* p = Find(parameter);
    if (!p) return std::nullopt;
    return p->second;
}

float AudioMixer::DbToGain(float db) {
    // 0 dB gives 1 and -20 dB gives 0.1.
    return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
