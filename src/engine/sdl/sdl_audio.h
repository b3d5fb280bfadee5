#pragma once
// Sound through SDL2_mixer.
#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_system.h"

namespace engine::sdl_detail {

// Opens the audio device and the mixer; a warning and false when there is none (the game then
// plays silently).
bool OpenAudio();

// Voices through SDL2_mixer: each clip becomes a chunk once, each voice a channel. Lazy clips
// are synthesised on a worker thread (in a page, which has none, by Update between frames): those
// prepared ahead are ready by the time they play; a voice started before its clip is ready waits
// (never the main thread) and starts once it is, a one-shot only while it is still fresh, a loop
// whenever.
class MixerOutput final : public AudioOutput {
  public:
    MixerOutput();
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void Start(const AudioPlay& play) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
    void Update() override;

    // A one-shot whose clip is not ready within this long is dropped: heard late, it would be
    // heard wrong.
    static constexpr double kFreshSeconds = 0.15;

  private:
    struct Pending {
        AudioPlay play;
        std::chrono::steady_clock::time_point asked;
    };
    static int Volume(float gain);
    void Play(const AudioPlay& play);
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    void Work();

    // By the clip's own address, with the clip held so that the address stays its own.
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::unordered_map<VoiceId, int> voices_;
    std::vector<Pending> pending_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const AudioClip>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

// What the world plays into from the start, while the device and the mixer open only after the
// first frame is on the screen (opening them costs a start-up a fraction of a second). Until
// then the voices and the clips to prepare are held; at Open they go to the mixer (the held ones
// were asked for one frame before at most), or, without one, everything is dropped from then on
// (silence).
class LateOutput final : public AudioOutput {
  public:
    void Start(const AudioPlay& play) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
    void Update() override;

    // mixer: where the sounds go from now on; nullptr: nowhere. Call once.
    void Open(MixerOutput* mixer);
    // Before the mixer goes.
    void Close() { mixer_ = nullptr; }
    bool opened() const { return opened_; }

  private:
    struct Held {
        AudioPlay play;
    };
    bool opened_ = false;
    MixerOutput* mixer_ = nullptr;
    std::vector<Held> held_;
    std::vector<std::shared_ptr<const AudioClip>> prepared_;
};

}  // namespace engine::sdl_detail
