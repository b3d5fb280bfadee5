// What the window's display offers for GL, read from the X server's list of extensions (one
// round trip on the connection SDL already has).
#include <cstring>

#include "engine/sdl/sdl_impl.h"

// Last: with SDL's X11 support these bring Xlib, whose macros (None, Bool) clash with names of
// the engine.
#include <SDL_syswm.h>
#ifdef ROWFALL_X11
#include <X11/Xlib.h>
#endif

namespace engine::sdl_detail {

bool OffersDirectRendering([[maybe_unused]] SDL_Window* window) {
#ifdef ROWFALL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    int count = 0;
    char** names = XListExtensions(info.info.x11.display, &count);
    bool direct = false;
    for (int i = 0; i < count && !direct; ++i) {
        direct = std::strcmp(names[i], "DRI3") == 0 || std::strcmp(names[i], "DRI2") == 0 ||
                 std::strcmp(names[i], "NV-GLX") == 0;
    }
    if (names) XFreeExtensionList(names);
    return direct;
#else
    return false;
#endif
}

}  // namespace engine::sdl_detail
