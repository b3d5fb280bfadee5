#pragma once
// What play sounds like beyond the controller's own sounds (the bounce notes of a series, the
// hard hit): a soft knock for a bounce on a safe block, a whoosh through each hole (brighter as
// the boosts add up), the crunch of a row breaking, a thud on a death, a jingle on a win, a click
// for every control pressed, and the music loop under play. The music dips while the game stands
// still (pause, the prompt, a hint) and goes quiet under a full-screen ad; it always follows the
// sound switch, as every other sound does.
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "gameplay/player.h"

namespace assembly {

class GameAudio : public engine::ComponentOf<GameAudio> {
  public:
    // The mixer's levels: the sound switch, and the music's own, which follows it.
    static constexpr const char* kSoundVolume = "SoundVolume";
    static constexpr const char* kMusicVolume = "MusicVolume";
    // The music's dip while the game stands still, and under a full-screen ad (dB).
    static constexpr float kStillDip = -10;
    static constexpr float kAdDip = -60;
    // How fast the music's level moves to its target (dB a second of real time).
    static constexpr float kDipRate = 40;
    // The level that counts as silence.
    static constexpr float kSilence = -80;

    // Settings.
    engine::Handle<Player> player;
    engine::Handle<engine::AudioSource> effects;  // plays the one-shots
    engine::Handle<engine::AudioSource> music;    // plays the loop
    std::shared_ptr<engine::AudioMixer> mixer;

    // The music's dip now (dB, 0 or below).
    float musicDip() const { return dip_; }

    void Awake() override;
    void Update() override;
    // The music's level follows a full-screen ad too.
    bool RunsWhileSuspended() const override { return true; }
    void OnDestroy() override;

  private:
    void OnBounce();
    void OnColourBounce();
    void OnBoost();
    void OnHitHard();
    void OnDeath();
    void OnWin();
    void PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip);

    bool knockPending_ = false;
    float dip_ = 0;
};

}  // namespace assembly
