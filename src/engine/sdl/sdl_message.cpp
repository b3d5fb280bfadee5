#include "engine/sdl/sdl_message.h"

#include <SDL.h>

namespace engine {

bool ShowStartupMessage(const std::string& title, const std::string& text) {
    // Works before SDL_Init: the box opens its own connection to the display.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace engine
