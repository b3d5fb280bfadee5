#pragma once
// The game's sounds, made in code: the bounce notes of a series (a rising major pentatonic, a
// mallet on glass), a soft knock for a bounce on a safe block, a whoosh through a hole (brighter
// with each boost), the boom of a hard hit with the crunch of the row breaking, a thud on a
// death, a jingle on a win, a click for buttons, a swish for a panel going, and one short music
// loop under play.
//
// Every clip is lazy (AudioClip::Lazy): its samples are computed only when an audio output
// first plays it, so headless runs and tests never synthesise. One bank per process: scene
// reloads share the clips, and an output that keeps one converted copy per clip keeps one.
//
// Levels are balanced for the worst overlap in play: a bounce note, a whoosh and the music, or
// the hard hit, its crunch and the music, never sum above 0.95.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace assembly {

struct GameSoundBank {
    // Peak levels (linear) of the clips.
    static constexpr float kBouncePeak = 0.45f;
    static constexpr float kKnockPeak = 0.22f;
    static constexpr float kWhooshPeak = 0.3f;
    static constexpr float kHitHardPeak = 0.45f;
    static constexpr float kCrunchPeak = 0.3f;
    static constexpr float kDeathPeak = 0.5f;
    static constexpr float kWinPeak = 0.55f;
    static constexpr float kClickPeak = 0.28f;
    static constexpr float kPanelHidePeak = 0.18f;
    static constexpr float kMusicPeak = 0.2f;
    // The music's loop: four bars of four beats at 100 beats a minute.
    static constexpr double kMusicSeconds = 9.6;

    std::vector<std::shared_ptr<const engine::AudioClip>> bounces;   // eight, rising
    std::shared_ptr<const engine::AudioClip> knock;                  // a bounce on a safe block
    std::vector<std::shared_ptr<const engine::AudioClip>> whooshes;  // boost 1 to 5
    std::shared_ptr<const engine::AudioClip> hitHard;
    std::shared_ptr<const engine::AudioClip> crunch;
    std::shared_ptr<const engine::AudioClip> death;
    std::shared_ptr<const engine::AudioClip> win;
    std::shared_ptr<const engine::AudioClip> click;
    std::shared_ptr<const engine::AudioClip> panelHide;
    std::shared_ptr<const engine::AudioClip> music;  // loops seamlessly

    // The process's bank (made on first use; nothing is synthesised by making it).
    static const GameSoundBank& Get();
    // Every clip, for tools and tests that render them.
    std::vector<std::shared_ptr<const engine::AudioClip>> All() const;
    // The MIDI notes of the eight bounce sounds.
    static const std::vector<int>& BounceNotes();
};

}  // namespace assembly
