#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"

using namespace engine;

namespace {

// Stands in for the sound device and keeps each call in order, so tests can tell what the device
// was told apart from what the system recorded.
struct FakeOutput : AudioOutput {
    std::vector<VoiceId> started, stopped;
    std::vector<std::pair<VoiceId, float>> gains;
    void Start(const AudioPlay& p) override { started.push_back(p.voice); }
    void SetGain(VoiceId v, float g) override { gains.emplace_back(v, g); }
    void Stop(VoiceId v) override { stopped.push_back(v); }
};

class AudioTest : public ::testing::Test {
  protected:
    // Leaves one enabled source without a clip, routed to a parameter at 0 dB, which is a gain of
    // 1. Tests that need Play must set the clip first.
    void SetUp() override {
        mixer = std::make_shared<AudioMixer>("Master");
        mixer->Expose("SoundVolume", 0);
        GameObject& go = world.CreateObject("GameplayManager");
        go.transform().SetPosition({1, 2, 3});
        source = &go.AddComponent<AudioSource>();
        source->outputAudioMixerGroup = {mixer, "SoundVolume"};
        audio().SetOutput(&output);
    }
    AudioSystem& audio() { return world.GetSystem<AudioSystem>(); }
    // Members are destroyed in reverse order, so this has to stay declared before the world.
    FakeOutput output;  // outlives the world, which stops its voices at shutdown
    World world;        // 1/60 s per frame
    std::shared_ptr<AudioMixer> mixer;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> bounce = AudioClip::Tone("Bounce1", 660, 0.1f);
};

}  // namespace

TEST_F(AudioTest, OneShotsAreRecordedWithTheMixerLevelInEffect) {
    world.Step(3);
    source->volume = 0.5f;
    source->PlayOneShot(bounce, 0.5f);
    // -20 dB is a gain of 10^(-20/20) = 0.1. The play above keeps the gain of 1 it was recorded
    // with.
    mixer->SetFloat("SoundVolume", -20);
    source->PlayOneShot(bounce);
    ASSERT_EQ(audio().plays().size(), 2u);
    const AudioPlay& first = audio().plays()[0];
    EXPECT_EQ(first.clipName, "Bounce1");
    EXPECT_EQ(first.sourceName, "GameplayManager");
    // Source volume 0.5 times play volume 0.5.
    EXPECT_FLOAT_EQ(first.volume, 0.25f);
    EXPECT_FLOAT_EQ(first.mixerGain, 1);
    EXPECT_FLOAT_EQ(first.gain, 0.25f);
    EXPECT_EQ(first.mixerParameter, "SoundVolume");
    EXPECT_EQ(first.frame, 3);
    EXPECT_NEAR(first.realTime, 3.0 / 60.0, 1e-9);
    EXPECT_TRUE(first.oneShot);
    const AudioPlay& second = audio().plays()[1];
    EXPECT_NEAR(second.mixerGain, 0.1f, 1e-6f);
    // 0.5 source volume * 1 play volume * 0.1 mixer gain.
    EXPECT_NEAR(second.gain, 0.05f, 1e-6f);
    EXPECT_EQ(output.started.size(), 2u);
    EXPECT_EQ(audio().totalPlays(), 2u);
}

TEST_F(AudioTest, SilencedMutedAndRefusedPlays) {
    // The game's sound switch: the lowest level of the mixer.
    mixer->SetFloat("SoundVolume", 20 * std::log(0.002f));
    source->PlayOneShot(bounce);
    // The level is about -124 dB, a gain near 6e-7: tiny but not zero, hence a bound instead of an
    // equality.
    EXPECT_LT(audio().plays().back().gain, 1e-5f);
    source->mute = true;
    source->PlayOneShot(bounce);
    // A muted play is still recorded, with a gain of exactly 0.
    EXPECT_EQ(audio().plays().back().gain, 0);
    EXPECT_THROW(source->PlayOneShot(nullptr), ArgumentNullException);
    source->SetEnabled(false);
    source->PlayOneShot(bounce);  // a disabled source plays nothing
    // The quiet play and the muted one; the null clip and the disabled source added no record.
    EXPECT_EQ(audio().plays().size(), 2u);
    // A group naming a parameter the mixer does not expose plays at full level.
    source->SetEnabled(true);
    source->mute = false;
    source->outputAudioMixerGroup.volumeParameter = "Music";
    source->PlayOneShot(bounce);
    EXPECT_FLOAT_EQ(audio().plays().back().mixerGain, 1);
}

TEST_F(AudioTest, ClipsAtAPointGoThroughTheDefaultOutput) {
    AudioSource::PlayClipAtPoint(world, bounce, {0, 0, 0}, 0.7f);
    const AudioPlay& p = audio().plays().back();
    ASSERT_TRUE(p.position.has_value());
    EXPECT_EQ(*p.position, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(p.gain, 0.7f);
    EXPECT_EQ(p.sourceName, "");
    // Plays at a point have no source and so no group of their own; this system-wide group sets
    // their level.
    audio().defaultOutput = {mixer, "SoundVolume"};
    mixer->SetFloat("SoundVolume", -40);
    AudioSource::PlayClipAtPoint(world, bounce, {0, 0, 0});
    // -40 dB is a gain of 0.01, with the volume left at 1.
    EXPECT_NEAR(audio().plays().back().gain, 0.01f, 1e-6f);
    EXPECT_THROW(AudioSource::PlayClipAtPoint(world, nullptr, {}), ArgumentNullException);
}

TEST_F(AudioTest, VoicesEndInRealTimeAndFollowTheirMixerLevel) {
    source->clip = AudioClip::Tone("Music", 220, 0.1f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Taken while the voice is alive, so that its gain changes can be told from those of the
    // one-shot and its end can be checked later.
    VoiceId voice = audio().PlayVoiceOf(*source);
    source->PlayOneShot(bounce);
    world.time().SetTimeScale(0);  // sound keeps real time
    // 3 frames are 0.05 s, half of either clip.
    world.Step(3);
    EXPECT_TRUE(source->isPlaying());
    mixer->SetFloat("SoundVolume", -6);
    world.Step();
    auto heard = std::find_if(output.gains.begin(), output.gains.end(),
                              [voice](const auto& g) { return g.first == voice; });
    ASSERT_NE(heard, output.gains.end());
    EXPECT_NEAR(heard->second, AudioMixer::DbToGain(-6), 1e-6f);
    EXPECT_NEAR(audio().CurrentGain(voice), AudioMixer::DbToGain(-6), 1e-6f);
    world.Step(4);  // 8 frames: past 0.1 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().activeVoices(), 0u);
    // The music and the one-shot, both 0.1 s long, have ended and the output was told of each.
    EXPECT_EQ(output.stopped.size(), 2u);
    // The id of an ended voice may still be asked for and reads as silent.
    EXPECT_EQ(audio().CurrentGain(voice), 0);

    source->loop = true;
    source->Play();
    // 100 frames are about 1.67 s, many times the clip's length.
    world.Step(100);
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // restarts: still one voice
    EXPECT_EQ(audio().activeVoices(), 1u);
    source->gameObject().SetActive(false);  // disabling stops it
    EXPECT_EQ(audio().activeVoices(), 0u);
    source->gameObject().SetActive(true);
    source->Play();
    // The source goes with its object, so nothing after this may use the pointer.
    world.DestroyImmediate(source->gameObject());
    EXPECT_EQ(audio().activeVoices(), 0u);
}

TEST_F(AudioTest, PlayOnAwakeAndTheRecordLimit) {
    GameObject& tpl = world.CreateTemplate("Jingle");
    auto& s = tpl.AddComponent<AudioSource>();
    s.clip = bounce;
    // The copy starts its clip without a call to Play. The fixture's own source has no clip and
    // adds no record.
    world.Instantiate(tpl);
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_FALSE(audio().plays().back().oneShot);
    EXPECT_FALSE(s.isPlaying());  // the template itself never plays

    audio().recordLimit = 3;
    // Play volumes run from 0.1 to 0.5. With a limit of 3 the oldest records drop out, leaving
    // 0.3, 0.4 and 0.5.
    for (int i = 0; i < 5; ++i) source->PlayOneShot(bounce, 0.1f * float(i + 1));
    EXPECT_EQ(audio().plays().size(), 3u);
    // The total counts dropped records too: 1 from the copy and 5 one-shots.
    EXPECT_EQ(audio().totalPlays(), 6u);
    EXPECT_FLOAT_EQ(audio().plays().front().volume, 0.3f);
    audio().ClearRecord();
    EXPECT_TRUE(audio().plays().empty());
}

TEST(AudioMixerGroup, AGainFollowsEveryChangeOfItsLevelItsMixerAndItsParameter) {
    // The gain is kept between frames: each change that alters it must still be seen at once.
    auto mixer = std::make_shared<AudioMixer>("Master");
    mixer->Expose("Sound", -20);
    mixer->Expose("Music", -40);
    AudioMixerGroup group{mixer, "Sound"};
    EXPECT_NEAR(group.Gain(), 0.1f, 1e-6f);
    EXPECT_NEAR(group.Gain(), 0.1f, 1e-6f);
    mixer->SetFloat("Sound", -40);
    EXPECT_NEAR(group.Gain(), 0.01f, 1e-7f);
    mixer->SetFloat("Sound", -40);  // the same level again
    EXPECT_NEAR(group.Gain(), 0.01f, 1e-7f);
    mixer->SetFloat("Sound", 0);
    EXPECT_FLOAT_EQ(group.Gain(), 1.0f);
    group.volumeParameter = "Music";
    EXPECT_NEAR(group.Gain(), 0.01f, 1e-7f);
    group.volumeParameter = "Nothing";  // not exposed: full level
    EXPECT_FLOAT_EQ(group.Gain(), 1.0f);
    mixer->Expose("Nothing", -20);
    EXPECT_NEAR(group.Gain(), 0.1f, 1e-6f);
    // Another mixer whose level reads the same way is still another mixer.
    auto other = std::make_shared<AudioMixer>("Other");
    other->Expose("Nothing", -40);
    group.mixer = other;
    EXPECT_NEAR(group.Gain(), 0.01f, 1e-7f);
    EXPECT_FALSE(mixer->SetFloat("Unknown", 3));
    EXPECT_FALSE(mixer->GetFloat("Unknown").has_value());
    EXPECT_EQ(mixer->GetFloat("Sound"), 0.0f);
}
