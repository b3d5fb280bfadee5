#include "engine/audio/audio_system.h"

#include <algorithm>
#include <limits>

#include "engine/core/world.h"

namespace engine {

VoiceId AudioSystem::Start(AudioPlay play, const AudioMixerGroup& group,
                           const AudioSource* source) {
    // A group without a mixer counts as none, even if it names a parameter.
    const AudioMixerGroup& out = group ? group : defaultOutput;
    const Time& time = world_.time();
    play.voice = ++next_;
    play.clipName = play.clip ? play.clip->name() : std::string();
    play.volume = std::clamp(play.volume, 0.0f, 1.0f);
    play.mixerGain = out.Gain();
    play.gain = play.muted ? 0.0f : play.volume * play.mixerGain;
    play.mixerParameter = out.mixer ? out.volumeParameter : std::string();
    play.realTime = time.realtimeSinceStartup();
    play.gameTime = time.time();
    play.frame = time.frameCount();

    double length = play.clip ? static_cast<double>(play.clip->length()) : 0.0;
    // A pitch of 0 or below is timed as 1, which avoids dividing by zero. A 3 second clip at pitch
    // 1.5 ends after 2 seconds.
    double pitch = play.pitch > 0 ? static_cast<double>(play.pitch) : 1.0;
    double endsAt =
        play.loop ? std::numeric_limits<double>::infinity() : play.realTime + length / pitch;
    voices_.push_back({play.voice, source, out, play.volume, play.muted, play.oneShot, play.loop,
                       endsAt, play.gain});

    ++total_;
    record_.push_back(play);
    while (record_.size() > recordLimit) record_.pop_front();
    if (output_) output_->Start(play);
    return play.voice;
}

void AudioSystem::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (output_ && clip) output_->Prepare(clip);
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    voices_.erase(it);
    if (output_) output_->Stop(voice);
}

void AudioSystem::StopSource(const AudioSource& source, bool oneShots) {
    // Stop erases from voices_, which would break a loop still walking it, so the ids are gathered
    // first.
    std::vector<VoiceId> ids;
    for (const Voice& v : voices_) {
        if (v.source == &source && (oneShots || !v.oneShot)) ids.push_back(v.id);
    }
    for (VoiceId id : ids) Stop(id);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

VoiceId AudioSystem::PlayVoiceOf(const AudioSource& source) const {
    for (const Voice& v : voices_) {
        if (v.source == &source && !v.oneShot) return v.id;
    }
    return 0;
}

float AudioSystem::CurrentGain(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) return v.gain;
    }
    return 0;
}

void AudioSystem::LateFrame(World& world) {
    double now = world.time().realtimeSinceStartup();
    std::vector<VoiceId>& ended = endedScratch_;  // kept storage: a frame allocates nothing
    ended.clear();
    for (Voice& v : voices_) {
        if (now >= v.endsAt) {
            ended.push_back(v.id);
            continue;
        }
        float gain = v.muted ? 0.0f : v.volume * v.group.Gain();
        if (gain != v.gain) {
            v.gain = gain;
            if (output_) output_->SetGain(v.id, gain);
        }
    }
    for (VoiceId id : ended) Stop(id);
    if (output_) output_->Update();
}

void AudioSystem::Shutdown(World&) {
    while (!voices_.empty()) Stop(voices_.back().id);
}

}  // namespace engine
