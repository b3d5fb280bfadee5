#include "engine/sdl/sdl_module.h"

#include "engine/sdl/sdl_message.h"

#if ROWFALL_SDL_MODULE
#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>
#endif

namespace engine {

#if ROWFALL_SDL_MODULE
namespace {

using StampFn = const char* (*)();
using CreateFn = WindowBackend* (*)(const SdlBackend::Settings*, std::string*);
using MessageFn = bool (*)(const char*, const char*);

// The places the module can be, beside the program (a build tree) or where installing puts it;
// never a search path or a name from the environment, so that nothing outside picks the code
// that runs.
std::vector<std::filesystem::path> Candidates() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir = exe.parent_path();
    return {dir / ROWFALL_SDL_MODULE_NAME,
            (dir / ROWFALL_SDL_MODULE_INSTALLED / ROWFALL_SDL_MODULE_NAME).lexically_normal()};
}

// The module, loaded once and kept for the life of the process (SDL's own clean-up runs at
// exit), or nullptr with the reason.
void* Module(std::string* error) {
    static void* module = nullptr;
    static std::string loadError;
    if (!module && loadError.empty()) {
        std::string tried;
        for (const std::filesystem::path& path : Candidates()) {
            std::error_code ec;
            if (!std::filesystem::exists(path, ec)) {
                tried += (tried.empty() ? "" : ", ") + path.string();
                continue;
            }
            // Every symbol now, so that a module that does not fit this program fails here
            // with the name it misses, not later in the middle of a frame.
            module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* why = dlerror();
                loadError = "cannot load the window backend " + path.string() + ": " +
                            (why ? why : "unknown error");
            }
            break;
        }
        if (!module && loadError.empty())
            loadError = "the window backend " ROWFALL_SDL_MODULE_NAME
                        " is not installed (looked at " +
                        tried + ")";
        if (module) {
            auto stamp = reinterpret_cast<StampFn>(dlsym(module, "rowfall_sdl_module_stamp"));
            if (!stamp || std::strcmp(stamp(), ROWFALL_SDL_MODULE_BUILD) != 0) {
                loadError = "the window backend " ROWFALL_SDL_MODULE_NAME
                            " belongs to another build of the program";
                dlclose(module);
                module = nullptr;
            }
        }
    }
    if (!module && error) *error = loadError;
    return module;
}

}  // namespace

std::unique_ptr<WindowBackend> OpenSdlBackend(const SdlBackend::Settings& settings,
                                              std::string* error) {
    void* module = Module(error);
    if (!module) return nullptr;
    auto create = reinterpret_cast<CreateFn>(dlsym(module, "rowfall_sdl_module_create"));
    if (!create) {
        if (error) *error = "the window backend " ROWFALL_SDL_MODULE_NAME " has no entry point";
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(create(&settings, error));
}

bool ShowStartupMessage(const std::string& title, const std::string& text) {
    void* module = Module(nullptr);
    auto show =
        module ? reinterpret_cast<MessageFn>(dlsym(module, "rowfall_sdl_module_message")) : nullptr;
    return show && show(title.c_str(), text.c_str());
}

#else

std::unique_ptr<WindowBackend> OpenSdlBackend(const SdlBackend::Settings& settings,
                                              std::string* error) {
    return SdlBackend::Create(settings, error);
}

#endif

}  // namespace engine
