#pragma once
// An audio source on a scene object: plays its clip (Play, optionally looping) and one-shot
// sounds over it, through its output mixer group. A source plays only while it is enabled on
// an active object; disabling or destroying it stops what it plays.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class AudioSource final : public ComponentOf<AudioSource> {
  public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; lengths scale by 1 / pitch
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    // Where the sound goes; none uses the audio system's default output.
    AudioMixerGroup outputAudioMixerGroup;

    // Plays clip from its start (a source plays one clip at a time: a new Play restarts it).
    // Does nothing without a clip.
    void Play();
    void Stop();
    // Play's sound is playing (one-shots do not count).
    bool isPlaying() const;
    // Plays a clip once over whatever plays, at volume × volumeScale. Throws
    // ArgumentNullException for a null clip. Ignored while the source is disabled or inactive.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);

    // Plays a clip once at a world position, at the volume, through the audio system's default
    // output. Throws ArgumentNullException for a null clip.
    static void PlayClipAtPoint(World& world, const std::shared_ptr<const AudioClip>& clip,
                                Vector3 position, float volume = 1);

    void Awake() override;
    void OnDisable() override;
};

}  // namespace engine
