// The game's sounds, listened to by their numbers (every clip's level, the bounce notes' pitch,
// the music's seam, the loudest overlaps of play), and heard in play: which event plays what, the
// music under play following the sound switch and dipping while the game stands still.
#include "assembly/game_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assembly/game_sounds.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "support/game_harness.h"

namespace {

using assembly::GameSoundBank;
using engine::synth::NoteFrequency;

// The energy of the samples at one frequency (Goertzel).
double Power(const std::vector<float>& s, double f, std::size_t frames) {
    const double w = 2 * 3.14159265358979 * f / engine::synth::kRate;
    const double c = 2 * std::cos(w);
    double a = 0, b = 0;
    for (std::size_t i = 0; i < frames && i < s.size(); ++i) {
        const double n = s[i] + c * a - b;
        b = a;
        a = n;
    }
    return a * a + b * b - c * a * b;
}

TEST(GameSounds, EveryClipIsAudibleAndNeverClips) {
    for (const auto& clip : GameSoundBank::Get().All()) {
        const std::vector<float>& s = clip->data();
        ASSERT_EQ(static_cast<int>(s.size()), clip->samples()) << clip->name();
        EXPECT_LE(engine::synth::Peak(s), 0.56f) << clip->name();
        EXPECT_GT(engine::synth::Rms(s), 0.005f) << clip->name();
        if (clip->name() == "Music") continue;
        // No click at either end.
        EXPECT_LT(std::fabs(s.front()), 0.05f) << clip->name();
        EXPECT_LT(std::fabs(s.back()), 0.01f) << clip->name();
    }
}

TEST(GameSounds, TheBounceNotesRiseWithTheSeries) {
    const auto& bank = GameSoundBank::Get();
    const auto& notes = GameSoundBank::BounceNotes();
    ASSERT_EQ(bank.bounces.size(), 8u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(notes[i], notes[i - 1]);
        }
        // Each clip sounds its own note louder than any other note of the series.
        const auto& s = bank.bounces[i]->data();
        const double own = Power(s, NoteFrequency(notes[i]), 8000);
        for (std::size_t j = 0; j < notes.size(); ++j) {
            if (j == i) continue;
            EXPECT_GT(own, 4 * Power(s, NoteFrequency(notes[j]), 8000)) << i << " " << j;
        }
    }
}

TEST(GameSounds, TheMusicLoopsWithoutASeam) {
    const auto& music = GameSoundBank::Get().music;
    EXPECT_NEAR(music->length(), GameSoundBank::kMusicSeconds, 1e-3);
    const auto& s = music->data();
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.03f);
}

// The loudest moments of play, mixed sample by sample: a bounce note with a whoosh over the
// music, and the hard hit with its crunch over the music.
TEST(GameSounds, TheLoudestOverlapsStayBelowFullScale) {
    const auto& bank = GameSoundBank::Get();
    auto mix = [&](std::initializer_list<std::shared_ptr<const engine::AudioClip>> clips) {
        std::vector<float> out;
        for (const auto& c : clips) engine::synth::Mix(out, c->data());
        return engine::synth::Peak(out);
    };
    float loudest = 0;
    for (const auto& b : bank.bounces) {
        for (const auto& w : bank.whooshes) loudest = std::max(loudest, mix({b, w, bank.music}));
    }
    loudest = std::max(loudest, mix({bank.hitHard, bank.crunch, bank.music}));
    loudest = std::max(loudest, mix({bank.death, bank.music}));
    loudest = std::max(loudest, mix({bank.win, bank.music}));
    EXPECT_LT(loudest, 0.95f);
}

// In play: what each event plays, by name, from a fresh game on the shipped levels.
class GameAudioTest : public ::testing::Test {
  protected:
    harness::Game game;
    engine::AudioSystem& audio() { return game.shaft.world.GetSystem<engine::AudioSystem>(); }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : audio().plays()) n += p.clipName == clip ? 1 : 0;
        return n;
    }
    const engine::AudioPlay* Music() {
        for (const auto& p : audio().plays()) {
            if (p.clipName == "Music" && audio().IsPlaying(p.voice)) return &p;
        }
        return nullptr;
    }
};

TEST_F(GameAudioTest, EachEventOfPlayHasItsSound) {
    game.StartPlaying();
    harness::Shaft& shaft = game.shaft;
    ASSERT_TRUE(shaft.StepUntilEvent("Bounce", 600));  // on the first row's safe block
    shaft.Step(1);
    EXPECT_EQ(Plays("Knock"), 1);
    EXPECT_EQ(Plays("Bounce 1"), 0);
    Player& ball = shaft.player();
    ball.OnBoost.Invoke();
    ball.OnHitHard.Invoke();
    EXPECT_EQ(Plays("Whoosh 1"), 1);
    EXPECT_EQ(Plays("Crunch"), 1);
    // A control pressed clicks.
    const int clicks = Plays("Click");
    ASSERT_TRUE(shaft.Tap("PauseButton"));
    EXPECT_EQ(Plays("Click"), clicks + 1);
    ball.OnDeath.Invoke();
    ball.OnWin.Invoke();
    EXPECT_EQ(Plays("Death"), 1);
    EXPECT_EQ(Plays("Win"), 1);
}

TEST_F(GameAudioTest, TheMusicPlaysUnderPlayAndFollowsTheSoundSwitch) {
    game.StartPlaying();
    harness::Shaft& shaft = game.shaft;
    const engine::AudioPlay* music = Music();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    const engine::VoiceId voice = music->voice;
    shaft.Step(2);
    EXPECT_NEAR(audio().CurrentGain(voice), 1.0f, 1e-3f);

    // Paused: the music dips, and comes back.
    game.manager().OnPauseButtonPressed();
    shaft.Step(60);
    auto* audioPart = shaft.world.FindObjectOfType<assembly::GameAudio>();
    ASSERT_NE(audioPart, nullptr);
    EXPECT_FLOAT_EQ(audioPart->musicDip(), assembly::GameAudio::kStillDip);
    EXPECT_LT(audio().CurrentGain(voice), 0.4f);
    EXPECT_GT(audio().CurrentGain(voice), 0.0f);

    // The sound switch off silences it, as it does every other sound.
    game.manager().ToggleSound(false);
    shaft.Step(2);
    EXPECT_LT(audio().CurrentGain(voice), 1e-5f);
    game.manager().ToggleSound(true);
    shaft.Step(2);
    EXPECT_GT(audio().CurrentGain(voice), 0.0f);
}

}  // namespace
