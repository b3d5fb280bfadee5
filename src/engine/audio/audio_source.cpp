#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    auto& audio = world().GetSystem<AudioSystem>();
    // Stopping the old voice first keeps one Play voice per source; one-shots carry on.
    if (VoiceId old = audio.PlayVoiceOf(*this)) audio.Stop(old);
    AudioPlay p;
    p.clip = clip;
    p.sourceName = gameObject().Name();
    p.volume = volume;
    p.muted = mute;
    p.pitch = pitch;
    p.loop = loop;
    p.oneShot = false;
    p.position = transform().position();
    audio.Start(std::move(p), outputAudioMixerGroup, this);
}

void AudioSource::Stop() {
    if (!gameObject().IsTemplate()) world().GetSystem<AudioSystem>().StopSource(*this, false);
}

bool AudioSource::isPlaying() const {
    if (gameObject().IsTemplate()) return false;
    return world().GetSystem<AudioSystem>().PlayVoiceOf(*this) != 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot)
        throw ArgumentNullException("PlayOneShot was called with a null audio clip.", "clip");
    if (!isActiveAndEnabled()) return;
    AudioPlay p;
    p.clip = oneShot;
    p.sourceName = gameObject().Name();
    // Start clamps the product: 0.8 scaled by 2 plays at 1, not 1.6.
    p.volume = volume * volumeScale;
    p.muted = mute;
    p.pitch = pitch;
    p.position = transform().position();
    world().GetSystem<AudioSystem>().Start(std::move(p), outputAudioMixerGroup, this);
}

void AudioSource::PlayClipAtPoint(World& world, const std::shared_ptr<const AudioClip>& clip,
                                  Vector3 position, float volume) {
    if (!clip)
        throw ArgumentNullException("PlayClipAtPoint was called with a null audio clip.", "clip");
    AudioPlay p;
    p.clip = clip;
    p.volume = volume;
    p.position = position;
    // With a null source, no StopSource call matches this voice, so disabling a source cannot cut
    // it off.
    world.GetSystem<AudioSystem>().Start(std::move(p), AudioMixerGroup{}, nullptr);
}

void AudioSource::OnDisable() {
    // Unlike Stop, this ends one-shots too, leaving no voice with this object's address.
    world().GetSystem<AudioSystem>().StopSource(*this, true);
}

}  // namespace engine
