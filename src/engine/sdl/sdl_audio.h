#pragma once
// Sound through SDL2_mixer.
#include <SDL_mixer.h>

#include <unordered_map>

#include "engine/audio/audio_system.h"

namespace engine::sdl_detail {

// Opens the audio device and the mixer; a warning and false when there is none (the game then
// plays silently).
bool OpenAudio();

// Voices through SDL2_mixer: each clip becomes a chunk once, each voice a channel.
class MixerOutput final : public AudioOutput {
  public:
    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    }
    void Start(const AudioPlay& play) override {
        if (!play.clip) return;
        Mix_Chunk* chunk = ChunkOf(*play.clip);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
        if (channel < 0) {
            // All channels busy: widen the pool once and try again.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
            channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
            if (channel < 0) return;
        }
        for (auto it = voices_.begin(); it != voices_.end();) {
            it = it->second == channel ? voices_.erase(it) : std::next(it);
        }
        voices_[play.voice] = channel;
        Mix_Volume(channel, Volume(play.gain));
    }
    void SetGain(VoiceId voice, float gain) override {
        if (auto it = voices_.find(voice); it != voices_.end())
            Mix_Volume(it->second, Volume(gain));
    }
    void Stop(VoiceId voice) override {
        if (auto it = voices_.find(voice); it != voices_.end()) {
            Mix_HaltChannel(it->second);
            voices_.erase(it);
        }
    }

  private:
    static int Volume(float gain);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    std::unordered_map<VoiceId, int> voices_;
};

}  // namespace engine::sdl_detail
