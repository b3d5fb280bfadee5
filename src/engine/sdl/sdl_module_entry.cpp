// The desktop backend module's entry points, found by name by OpenSdlBackend (sdl_module.cpp).
// Everything else the module needs of the engine it takes from the program that loads it, so
// that there is one engine, with one set of systems and settings, in the process.
#include <SDL.h>

#include <string>

#include "engine/sdl/sdl_backend.h"

extern "C" {

__attribute__((visibility("default"))) const char* rowfall_sdl_module_stamp() {
    return ROWFALL_SDL_MODULE_BUILD;  // the build it belongs to (set by CMake)
}

__attribute__((visibility("default"))) engine::WindowBackend* rowfall_sdl_module_create(
    const engine::SdlBackend::Settings* settings, std::string* error) {
    return engine::SdlBackend::Create(*settings, error).release();
}

// The program's ShowStartupMessage (sdl_message.h) when it loads the backend as this module: the
// module has no function of that name of its own, which the program's would stand in for.
__attribute__((visibility("default"))) bool rowfall_sdl_module_message(const char* title,
                                                                       const char* text) {
    // Works before SDL_Init: the box opens its own connection to the display.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}

}  // extern "C"
