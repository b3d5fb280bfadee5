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

int MixerOutput::Volume(float gain) {
    return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* MixerOutput::ChunkOf(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
    std::vector<std::uint8_t> wav = clip.EncodeWav();
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk)
        Log::Warning(std::string("sound '") + clip.name() +
                     "' could not be loaded: " + Mix_GetError());
    chunks_[&clip] = chunk;
    return chunk;
}

}  // namespace engine::sdl_detail
