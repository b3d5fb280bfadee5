// The window's icon at every size given. On X11 all of them go into _NET_WM_ICON, from which
// docks and task switchers take the size they draw (SDL_SetWindowIcon would keep one); other
// video drivers get the largest through SDL.
#include <algorithm>
#include <vector>

#include "engine/sdl/sdl_impl.h"

// Last: with SDL's X11 support these bring Xlib, whose macros (None, Bool) clash with names of
// the engine.
#include <SDL_syswm.h>
#ifdef ROWFALL_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::sdl_detail {

void SetWindowIcons(SDL_Window* window, std::span<const WindowIcon> icons) {
    if (icons.empty()) return;
#ifdef ROWFALL_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // Each value of a 32-bit property is a long on the client's side, whatever its width.
        std::vector<unsigned long> values;
        for (const WindowIcon& icon : icons) {
            values.push_back(static_cast<unsigned long>(icon.width));
            values.push_back(static_cast<unsigned long>(icon.height));
            values.insert(values.end(), icon.argb,
                          icon.argb + static_cast<std::size_t>(icon.width) * icon.height);
        }
        Display* display = info.info.x11.display;
        XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()),
                        static_cast<int>(values.size()));
        XFlush(display);
        return;
    }
#endif
    const WindowIcon& largest =
        *std::max_element(icons.begin(), icons.end(), [](const WindowIcon& a, const WindowIcon& b) {
            return a.width * a.height < b.width * b.height;
        });
    // SDL copies the pixels, so a surface over the caller's array is enough.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(largest.argb), largest.width, largest.height, 32,
        largest.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine::sdl_detail
