#pragma once
// The world's audio: every sound played goes through here. It keeps a record of what played
// (for tests and the headless run), follows the voices that are playing, and hands them to the
// backend's output, if one is attached. The gain of a voice is its volume times the gain of its
// output mixer group's level; when a level changes, playing voices follow it.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/math/vector.h"

namespace engine {

class AudioSource;
class World;

using VoiceId = std::uint64_t;

struct AudioPlay {
    VoiceId voice = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string clipName;
    std::string sourceName;  // the source's object, "" for a sound at a point
    float volume = 1;        // the sound's own volume, 0..1
    float mixerGain = 1;     // the output group's gain when it started
    float gain = 1;          // what it started at: volume × mixer gain (0 when muted)
    bool muted = false;
    std::string mixerParameter;
    std::optional<Vector3> position;
    float pitch = 1;
    bool loop = false;
    bool oneShot = true;
    double realTime = 0;  // real seconds since start-up
    double gameTime = 0;
    std::int64_t frame = 0;
};

// What a backend implements to make the voices heard.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void Start(const AudioPlay& play) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // A clip that will be played: an output may get its samples ready ahead (a lazy clip's
    // synthesis, off the main thread), so that its first play does not wait for them.
    virtual void Prepare(const std::shared_ptr<const AudioClip>&) {}
    // Once a frame, after the voices' levels are passed on.
    virtual void Update() {}
};

class AudioSystem final : public System {
  public:
    explicit AudioSystem(World& world) : world_(world) {}

    // The output of sounds at a point and of sources without a group of their own.
    AudioMixerGroup defaultOutput;
    // How many plays the record keeps (the oldest go first); totalPlays() counts them all.
    std::size_t recordLimit = 10000;

    // The output must outlive the world (which stops every voice at shutdown) or be detached
    // with nullptr first.
    void SetOutput(AudioOutput* output) { output_ = output; }
    bool hasOutput() const { return output_ != nullptr; }
    // Hands clips that will be played to the output to get ready; nothing without an output (a
    // headless run prepares and synthesises nothing).
    void Prepare(const std::shared_ptr<const AudioClip>& clip);

    // Starts a voice; returns its id. Used by audio sources and PlayClipAtPoint.
    VoiceId Start(AudioPlay play, const AudioMixerGroup& group, const AudioSource* source);
    void Stop(VoiceId voice);
    // Stops what a source plays: its Play voice, and with oneShots also its one-shots.
    void StopSource(const AudioSource& source, bool oneShots);
    bool IsPlaying(VoiceId voice) const;
    // The Play (not one-shot) voice of a source that is still playing, or 0.
    VoiceId PlayVoiceOf(const AudioSource& source) const;

    const std::deque<AudioPlay>& plays() const { return record_; }
    std::size_t totalPlays() const { return total_; }
    void ClearRecord() { record_.clear(); }
    std::size_t activeVoices() const { return voices_.size(); }
    // The gain a playing voice has now (0 for one that has ended).
    float CurrentGain(VoiceId voice) const;

    // Ends finished voices and passes changed levels on.
    void LateFrame(World& world) override;
    void Shutdown(World& world) override;

  private:
    std::vector<VoiceId> endedScratch_;
    struct Voice {
        VoiceId id;
        const AudioSource* source;  // identity only, never dereferenced
        AudioMixerGroup group;
        float volume;
        bool muted;
        bool oneShot;
        bool loop;
        double endsAt;  // real time
        float gain;
    };
    World& world_;
    AudioOutput* output_ = nullptr;
    std::deque<AudioPlay> record_;
    std::size_t total_ = 0;
    std::vector<Voice> voices_;
    VoiceId next_ = 0;
};

}  // namespace engine
