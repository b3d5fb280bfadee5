#pragma once
// The game's icon at the sizes docks and task switchers use, made from the shipped artwork when
// the program is built (tools/icon_pixels), so that the window and the installed icon agree.
#include <span>

#include "engine/sdl/sdl_backend.h"

namespace rowfall {

std::span<const engine::WindowIcon> WindowIcons();

}  // namespace rowfall
