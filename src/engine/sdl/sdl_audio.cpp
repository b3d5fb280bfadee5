#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"

namespace engine::sdl_detail {
namespace {

// ALSA reports every device it fails to open on stderr through its own error handler, before
// SDL can say anything; with no sound card that is a screenful. The handler is process-wide, so
// a silent one set here holds when SDL loads the same library.
#if defined(__linux__)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceAlsa() {
#if defined(__linux__)
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&IgnoreAlsaError);
        // Kept loaded: the handler lives in the library.
#endif
}

}  // namespace

bool OpenAudio() {
    if (!std::getenv("SDL_AUDIODRIVER") || !*std::getenv("SDL_AUDIODRIVER")) SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: no audio device (") + SDL_GetError() +
                     "); playing silently");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: ") + Mix_GetError() + "; playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    return true;
}

#if defined(__EMSCRIPTEN__)
// A page has no threads: Update synthesises the queued clips between frames instead.
MixerOutput::MixerOutput() = default;
#else
MixerOutput::MixerOutput() : worker_([this] { Work(); }) {}
#endif

MixerOutput::~MixerOutput() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    Mix_HaltChannel(-1);
    for (auto& [address, entry] : chunks_) {
        if (entry.chunk) Mix_FreeChunk(entry.chunk);
    }
}

void MixerOutput::Work() {
    while (true) {
        std::shared_ptr<const AudioClip> clip;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            clip = std::move(queue_.front());
            queue_.pop_front();
        }
        clip->data();  // the synthesis, once; later asks find it done
    }
}

void MixerOutput::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->synthesised()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(clip);
    }
    wake_.notify_one();
}

void MixerOutput::Start(const AudioPlay& play) {
    if (!play.clip) return;
    if (play.clip->synthesised()) {
        Play(play);
        return;
    }
    {
        // Wanted now: ahead of what is only prepared.
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_front(play.clip);
    }
    wake_.notify_one();
    pending_.push_back({play, std::chrono::steady_clock::now()});
}

void MixerOutput::Update() {
#if defined(__EMSCRIPTEN__)
    // The wanted clips first (Start puts them in front), then what is prepared, a few
    // milliseconds of synthesis a frame so that a long clip costs one frame, not a stall.
    const auto begun = std::chrono::steady_clock::now();
    while (!queue_.empty() &&
           std::chrono::steady_clock::now() - begun < std::chrono::milliseconds(4)) {
        std::shared_ptr<const AudioClip> clip = std::move(queue_.front());
        queue_.pop_front();
        clip->data();
    }
#endif
    if (pending_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    for (auto it = pending_.begin(); it != pending_.end();) {
        const double waited = std::chrono::duration<double>(now - it->asked).count();
        if (it->play.clip->synthesised()) {
            if (it->play.loop || waited <= kFreshSeconds) Play(it->play);
            it = pending_.erase(it);
        } else if (!it->play.loop && waited > kFreshSeconds) {
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerOutput::Play(const AudioPlay& play) {
    Mix_Chunk* chunk = ChunkOf(play.clip);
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

void MixerOutput::SetGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Mix_Volume(it->second, Volume(gain));
        return;
    }
    for (Pending& p : pending_) {
        if (p.play.voice == voice) p.play.gain = gain;
    }
}

void MixerOutput::Stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Mix_HaltChannel(it->second);
        voices_.erase(it);
    }
    std::erase_if(pending_, [voice](const Pending& p) { return p.play.voice == voice; });
}

int MixerOutput::Volume(float gain) {
    return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* MixerOutput::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    std::vector<std::uint8_t> wav = clip->EncodeWav();
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        Log::Warning(std::string("sound '") + clip->name() +
                     "' could not be loaded: " + Mix_GetError());
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

void LateOutput::Start(const AudioPlay& play) {
    if (opened_) {
        if (mixer_) mixer_->Start(play);
        return;
    }
    held_.push_back({play});
}

void LateOutput::SetGain(VoiceId voice, float gain) {
    if (opened_) {
        if (mixer_) mixer_->SetGain(voice, gain);
        return;
    }
    for (Held& h : held_) {
        if (h.play.voice == voice) h.play.gain = gain;
    }
}

void LateOutput::Stop(VoiceId voice) {
    if (opened_) {
        if (mixer_) mixer_->Stop(voice);
        return;
    }
    std::erase_if(held_, [voice](const Held& h) { return h.play.voice == voice; });
}

void LateOutput::Prepare(const std::shared_ptr<const AudioClip>& clip) {
    if (opened_) {
        if (mixer_) mixer_->Prepare(clip);
        return;
    }
    if (std::find(prepared_.begin(), prepared_.end(), clip) == prepared_.end())
        prepared_.push_back(clip);
}

void LateOutput::Update() {
    if (mixer_) mixer_->Update();
}

void LateOutput::Open(MixerOutput* mixer) {
    opened_ = true;
    mixer_ = mixer;
    if (mixer_) {
        for (const auto& clip : prepared_) mixer_->Prepare(clip);
        // Asked for in the first frame, they start with the second: as the picture appears.
        for (const Held& h : held_) mixer_->Start(h.play);
    }
    held_.clear();
    held_.shrink_to_fit();
    prepared_.clear();
    prepared_.shrink_to_fit();
}

}  // namespace engine::sdl_detail
