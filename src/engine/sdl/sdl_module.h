#pragma once
// Opens the desktop backend for a program that keeps SDL out of its start: the backend is a
// module of its own (rowfall-sdl.so beside the program, or in <prefix>/lib/games/rowfall once
// installed), loaded the first time a window is asked for, so that a run without a window maps
// and resolves none of SDL's libraries. A build without the module (ROWFALL_SDL_MODULE off)
// links the backend in and this is SdlBackend::Create.
#include <memory>
#include <string>

#include "engine/sdl/sdl_backend.h"

namespace engine {

// As SdlBackend::Create; also nullptr, with the reason, when the module cannot be loaded (not
// found, from another build, or missing what it needs).
std::unique_ptr<WindowBackend> OpenSdlBackend(const SdlBackend::Settings& settings,
                                              std::string* error);

}  // namespace engine
