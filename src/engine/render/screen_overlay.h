#pragma once
// Marks a tool draws over the frame (a replay's "REPLAY" and its finger trail), in target
// pixels from the top-left like every draw command. They are no scene objects, so the game
// never sees them; a world without this system draws exactly its scene and canvases.
#include <vector>

#include "engine/core/system.h"
#include "engine/render/draw_list.h"

namespace engine {

class ScreenOverlay final : public System {
  public:
    // Appended after the canvases of every frame drawn, in this order.
    std::vector<DrawCommand> commands;
};

}  // namespace engine
