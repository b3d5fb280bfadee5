#include "engine/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/input_frame.h"
#include "engine/input/screen.h"
#include "engine/input/screen_capture.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_files.h"
#include "engine/core/frame_systems.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/png_writer.h"
#include "engine/render/screen_effects.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// SDL_TOUCH_MOUSEID as a plain value: mouse events SDL made from a touch.
constexpr Uint32 kTouchMouseId = static_cast<Uint32>(-1);

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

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

// The video drivers that put a window in front of a person. SDL falls back to others (an
// off-screen one) when the display cannot be reached; those would run a game nobody sees.
bool IsVisibleDriver(const char* driver) {
    if (!driver) return false;
    const std::string d = driver;
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

SDL_Color ToSdl(Color c) {
    Color32 b = ToColor32(c);
    return {b.r, b.g, b.b, b.a};
}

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
    static int Volume(float gain) {
        return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
    }
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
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
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    std::unordered_map<VoiceId, int> voices_;
};

// Rasterised lines of text, kept as textures while they are drawn: a label that shows the same
// text frame after frame is rasterised once. Entries not drawn for a while are freed.
class TextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    ~TextCache() { Clear(); }
    void Clear() {
        for (auto& [key, e] : entries_) {
            if (e.texture) SDL_DestroyTexture(e.texture);
        }
        entries_.clear();
    }
    // The line's texture, white (tinted when drawn), rasterised on first use.
    const Entry* Get(SDL_Renderer* renderer, TTF_Font* font, int fontKey, const std::string& line,
                     std::int64_t frame) {
        std::string key = std::to_string(fontKey) + '\x1f' + line;
        if (auto it = entries_.find(key); it != entries_.end()) {
            it->second.lastUsed = frame;
            return it->second.texture ? &it->second : nullptr;
        }
        Entry e;
        e.lastUsed = frame;
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255})) {
            e.texture = SDL_CreateTextureFromSurface(renderer, surface);
            e.width = surface->w;
            e.height = surface->h;
            SDL_FreeSurface(surface);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        ++rasterised_;
        auto [it, inserted] = entries_.emplace(std::move(key), e);
        return it->second.texture ? &it->second : nullptr;
    }
    // Frees what was not drawn in the last `keepFrames` frames.
    void Trim(std::int64_t frame, std::int64_t keepFrames = 120) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame - it->second.lastUsed > keepFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t rasterised() const { return rasterised_; }

  private:
    std::unordered_map<std::string, Entry> entries_;
    std::size_t rasterised_ = 0;
};

}  // namespace

struct SdlBackend::Impl {
    Settings settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ttf = false;
    bool fontMissingLogged = false;
    bool audio = false;
    std::unique_ptr<MixerOutput> mixer;
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, style)
    TextCache texts;
    std::int64_t frame = 0;
    SDL_Haptic* haptic = nullptr;
    Uint64 lastCounter = 0;
    // Pacing: when the last frame was shown, in performance-counter ticks.
    Uint64 lastPresent = 0;
    double refreshSeconds = 1.0 / 60.0;
    bool quit = false;
    bool focusLost = false;
    int pixelWidth = 0, pixelHeight = 0;

    struct Finger {
        int id;
        Vector2 position;
    };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;
    int nextFingerId = 0;
    std::vector<FingerSample> released;
    std::vector<KeyCode> held, pressed, releasedKeys;
    Vector2 mouse;
    bool mouseHeld[3] = {false, false, false};
    bool mousePressed[3] = {false, false, false};
    bool mouseReleased[3] = {false, false, false};
    Vector2 scroll;

    ~Impl() {
        mixer.reset();
        if (audio) Mix_CloseAudio();
        if (haptic) SDL_HapticClose(haptic);
        texts.Clear();
        for (auto& [key, font] : fonts) {
            if (font) TTF_CloseFont(font);
        }
        if (ttf) TTF_Quit();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    TTF_Font* Font(int px, FontStyle style) {
        auto key = std::make_pair(px, static_cast<int>(style));
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        if (ttf) {
            std::string path = FontPath(style);
            if (!path.empty()) font = TTF_OpenFont(path.c_str(), px);
            if (!font && !fontMissingLogged) {
                fontMissingLogged = true;
                Log::Warning(path.empty() ? std::string("text cannot be drawn: the DejaVu fonts "
                                                        "(fonts-dejavu-core) are not installed")
                                          : std::string("text cannot be drawn: ") + TTF_GetError());
            }
        }
        fonts[key] = font;
        return font;
    }

    Vector2 ToPixels(float nx, float ny) const {
        // SDL gives normalised positions from the top-left; the engine counts from the bottom-left.
        return {nx * static_cast<float>(pixelWidth), (1.0f - ny) * static_cast<float>(pixelHeight)};
    }

    void UpdateSize(World& world) {
        SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
        auto& screen = world.GetSystem<Screen>();
        screen.SetResolution(std::max(1, pixelWidth), std::max(1, pixelHeight));
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window);
        if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) ddpi = 0;
        screen.SetReportedDpi(ddpi);
    }

    void DrawText(const DrawText& t) {
        if (t.text.empty()) return;
        const int px = std::max(4, static_cast<int>(t.fontSize + 0.5f));
        TTF_Font* font = Font(px, t.style);
        if (!font) return;
        const int fontKey = px * 4 + static_cast<int>(t.style);
        // Lines one under the other, each aligned in the box.
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (true) {
            std::size_t nl = t.text.find('\n', start);
            lines.push_back(
                t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        int lineHeight = static_cast<int>(static_cast<float>(TTF_FontLineSkip(font)) * t.lineSpacing);
        int total = lineHeight * static_cast<int>(lines.size());
        int row = static_cast<int>(t.alignment) / 3;  // 0 upper, 1 middle, 2 lower
        int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
        float y = t.box.y;
        if (row == 1) y += (t.box.height - static_cast<float>(total)) / 2;
        if (row == 2) y += t.box.height - static_cast<float>(total);
        const Color32 c = ToColor32(t.color);
        for (const auto& line : lines) {
            if (!line.empty()) {
                if (const TextCache::Entry* e = texts.Get(renderer, font, fontKey, line, frame)) {
                    float x = t.box.x;
                    if (col == 1) x += (t.box.width - static_cast<float>(e->width)) / 2;
                    if (col == 2) x += t.box.width - static_cast<float>(e->width);
                    // Whole pixels keep the glyphs sharp.
                    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->width),
                                  static_cast<float>(e->height)};
                    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(e->texture, c.a);
                    SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
                }
            }
            y += static_cast<float>(lineHeight);
        }
    }

    // Waits until a display refresh has passed since the last frame was shown: vsync does this
    // where it is honoured (and then nothing is left to wait); where it is not (a virtual
    // display, a driver that ignores it) the timer keeps the game from running faster than the
    // display. Measured from the last frame, not a running schedule, so a display slightly
    // faster than its reported rate never makes the timer skip one of its refreshes.
    void Pace() {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 period = static_cast<Uint64>(refreshSeconds * static_cast<double>(freq));
        const Uint64 due = lastPresent + period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (lastPresent != 0 && now < due) {
            const double wait = static_cast<double>(due - now) / static_cast<double>(freq);
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
            while ((now = SDL_GetPerformanceCounter()) < due) {
            }
        }
        lastPresent = now;
    }

    void ReadRefreshRate() {
        SDL_DisplayMode mode{};
        int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
            mode.refresh_rate >= 30 && mode.refresh_rate <= 360)
            refreshSeconds = 1.0 / mode.refresh_rate;
        else
            refreshSeconds = 1.0 / 60.0;
    }

    bool Rumble() {
        if (!haptic) return false;
        return SDL_HapticRumblePlay(haptic, 0.6f, 150) == 0;
    }

    void DrawFrame(World& world) {
        DrawList list = BuildDrawList(world, pixelWidth, pixelHeight);
        SDL_Color clear = ToSdl(list.clearColor);
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        std::vector<SDL_Vertex> vertices;
        for (const auto& cmd : list.commands) {
            if (cmd.kind == DrawKind::Text) {
                DrawText(cmd.text);
                continue;
            }
            if (cmd.triangles.empty()) continue;
            vertices.clear();
            vertices.reserve(cmd.triangles.size());
            for (const auto& v : cmd.triangles) {
                vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
            }
            SDL_RenderGeometry(renderer, nullptr, vertices.data(),
                               static_cast<int>(vertices.size()), nullptr, 0);
        }
        ++frame;
        if (frame % 60 == 0) texts.Trim(frame);
    }

    void Capture(World& world) {
        auto* capture = world.FindSystem<ScreenCapture>();
        if (!capture || !capture->HasRequests()) return;
        for (const CaptureRequest& request : capture->TakeRequests()) {
            CaptureResult result{request.path, false, {}, pixelWidth, pixelHeight};
            PixelBuffer pixels(std::max(1, pixelWidth), std::max(1, pixelHeight));
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                     pixels.data().data(), pixelWidth * 4) != 0) {
                result.error = SDL_GetError();
            } else {
                std::string error;
                result.written = SavePng(pixels, request.path, &error);
                result.error = error;
            }
            capture->Report(result);
        }
    }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const Settings& settings, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");  // a left-button drag is a finger
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // and a finger makes no mouse events
    SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
    // Only the display the environment names: without this SDL would fall back to a driver
    // that draws nowhere when that display cannot be reached.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    if (!driverChosen) {
        if (EnvSet("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, EnvSet("DISPLAY") ? "wayland,x11" : "wayland");
        else if (EnvSet("DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        SDL_Quit();
        const char* display = std::getenv("DISPLAY");
        return fail("cannot reach the display" +
                    (display && *display ? " " + std::string(display) : std::string()) + " (" +
                    why + ")");
    }
    if (!driverChosen && !IsVisibleDriver(SDL_GetCurrentVideoDriver())) {
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
        SDL_Quit();
        return fail("no display to show a window on (only the " + driver + " video driver)");
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.multisample) {
        // Smoother edges where the display offers multisampled windows; else a plain one.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
        impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                        windowFlags | SDL_WINDOW_OPENGL);
        if (!impl->window) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        }
    }
    if (!impl->window)
        impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                        windowFlags);
    if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(impl->window, 360, 360);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->ReadRefreshRate();
    impl->ttf = TTF_Init() == 0;
    if (!impl->ttf) Log::Warning(std::string("text cannot be drawn: ") + TTF_GetError());

    if (!EnvSet("SDL_AUDIODRIVER")) SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: no audio device (") + SDL_GetError() +
                     "); playing silently");
    } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: ") + Mix_GetError() + "; playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        impl->audio = true;
        Mix_AllocateChannels(32);
        impl->mixer = std::make_unique<MixerOutput>();
    }
    // A rumble motor (a game controller, a phone) plays vibrations; without one the view shakes.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
        impl->haptic = SDL_HapticOpen(0);
        if (impl->haptic && SDL_HapticRumbleInit(impl->haptic) != 0) {
            SDL_HapticClose(impl->haptic);
            impl->haptic = nullptr;
        }
    }
    impl->lastCounter = SDL_GetPerformanceCounter();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

void SdlBackend::Attach(World& world) {
    world.SetBackend(this);
    CreateFrameSystems(world);
    Device::SetHeadless(false);
    impl_->UpdateSize(world);
    if (impl_->mixer) world.GetSystem<AudioSystem>().SetOutput(impl_->mixer.get());
    Impl* impl = impl_.get();
    world.GetSystem<ScreenEffects>().SetHaptics([impl] { return impl->Rumble(); });
}

void SdlBackend::Detach(World& world) {
    if (world.backend() == this) world.SetBackend(nullptr);
    if (auto* audio = world.FindSystem<AudioSystem>()) audio->SetOutput(nullptr);
    if (auto* effects = world.FindSystem<ScreenEffects>()) effects->SetHaptics(nullptr);
}

bool SdlBackend::hasAudio() const {
    return impl_->audio;
}

std::size_t SdlBackend::textsRasterised() const {
    return impl_->texts.rasterised();
}

std::size_t SdlBackend::textsCached() const {
    return impl_->texts.size();
}

double SdlBackend::NextFrameDelta() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - impl_->lastCounter) /
                static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastCounter = now;
    if (impl_->settings.fixedFrameSeconds > 0) return impl_->settings.fixedFrameSeconds;
    return std::clamp(dt, 0.0, impl_->settings.maxFrameSeconds);
}

void SdlBackend::PushFinger(FingerAction action, Vector2 pixels) {
    SDL_Event e{};
    e.type = action == FingerAction::Down
                 ? SDL_FINGERDOWN
                 : (action == FingerAction::Up ? SDL_FINGERUP : SDL_FINGERMOTION);
    e.tfinger.touchId = 1;  // a touch device of its own, never the mouse's
    e.tfinger.fingerId = 0;
    int w = std::max(1, impl_->pixelWidth), h = std::max(1, impl_->pixelHeight);
    e.tfinger.x = pixels.x / static_cast<float>(w);
    e.tfinger.y = 1.0f - pixels.y / static_cast<float>(h);
    e.tfinger.pressure = action == FingerAction::Up ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

void SdlBackend::PollInput(World& world) {
    Impl& m = *impl_;
    m.pressed.clear();
    m.releasedKeys.clear();
    m.released.clear();
    for (int i = 0; i < 3; ++i) m.mousePressed[i] = m.mouseReleased[i] = false;
    m.scroll = {};
    bool focusLost = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    m.UpdateSize(world);
                    m.ReadRefreshRate();  // it may have moved to another display
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    focusLost = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                focusLost = true;
                break;
            case SDL_KEYDOWN: {
                KeyCode k = ToKeyCode(e.key.keysym.sym);
                if (k != KeyCode::None && !e.key.repeat) {
                    m.pressed.push_back(k);
                    if (std::find(m.held.begin(), m.held.end(), k) == m.held.end())
                        m.held.push_back(k);
                }
                break;
            }
            case SDL_KEYUP: {
                KeyCode k = ToKeyCode(e.key.keysym.sym);
                if (k != KeyCode::None) {
                    m.releasedKeys.push_back(k);
                    std::erase(m.held, k);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: {
                auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
                auto it = m.fingers.find(key);
                if (it == m.fingers.end()) {
                    if (e.type == SDL_FINGERMOTION) break;  // a finger we never saw go down
                    it = m.fingers.emplace(key, Impl::Finger{m.nextFingerId++, {}}).first;
                }
                it->second.position = m.ToPixels(e.tfinger.x, e.tfinger.y);
                break;
            }
            case SDL_FINGERUP: {
                auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
                if (auto it = m.fingers.find(key); it != m.fingers.end()) {
                    m.released.push_back(
                        {it->second.id, m.ToPixels(e.tfinger.x, e.tfinger.y), true, false});
                    m.fingers.erase(it);
                }
                if (m.fingers.empty()) m.nextFingerId = 0;
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != kTouchMouseId) {
                    int w = 1, h = 1;
                    SDL_GetWindowSize(m.window, &w, &h);
                    m.mouse = m.ToPixels(static_cast<float>(e.motion.x) / std::max(1, w),
                                         static_cast<float>(e.motion.y) / std::max(1, h));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == kTouchMouseId) break;  // made from a touch: already a finger
                int b = e.button.button == SDL_BUTTON_LEFT
                            ? 0
                            : (e.button.button == SDL_BUTTON_RIGHT
                                   ? 1
                                   : (e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1));
                if (b < 0) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                m.mouseHeld[b] = down;
                (down ? m.mousePressed : m.mouseReleased)[b] = true;
                break;
            }
            case SDL_MOUSEWHEEL:
                m.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
                break;
            default:
                break;
        }
    }
    InputFrame frame;
    for (const auto& [key, f] : m.fingers)
        frame.fingers.push_back({f.id, f.position, false, false});
    for (const auto& r : m.released) frame.fingers.push_back(r);
    std::sort(frame.fingers.begin(), frame.fingers.end(),
              [](const auto& a, const auto& b) { return a.fingerId < b.fingerId; });
    frame.keysHeld = m.held;
    frame.keysPressed = m.pressed;
    frame.keysReleased = m.releasedKeys;
    frame.mousePosition = m.mouse;
    for (int i = 0; i < 3; ++i) {
        frame.mouseButtonsHeld[i] = m.mouseHeld[i];
        frame.mouseButtonsPressed[i] = m.mousePressed[i];
        frame.mouseButtonsReleased[i] = m.mouseReleased[i];
    }
    frame.mouseScrollDelta = m.scroll;
    frame.focusLost = focusLost;
    world.GetSystem<Input>().Apply(frame);
}

void SdlBackend::Render(World& world) {
    impl_->DrawFrame(world);
    impl_->Capture(world);
    SDL_RenderPresent(impl_->renderer);
    if (impl_->settings.pace) impl_->Pace();
}

bool SdlBackend::QuitRequested() const {
    return impl_->quit;
}

}  // namespace engine
