#pragma once
// Texts drawn into pixels with the game's font through FreeType, laid out as the desktop backend
// lays them out (line skip of the face, each line aligned in its box, whole-pixel positions), so
// a headless capture reads like the window. Faces and rendered glyphs are kept for the process.
#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

// Draws the text; false when no font can be loaded (the caller then shows the layout only).
bool DrawTextGlyphs(PixelBuffer& target, const DrawText& text);

}  // namespace engine
