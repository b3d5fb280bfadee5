#pragma once
// Draws a draw list into pixels with no graphics device: triangles with their vertex colours
// blended over what is below, texts in the game's font (one block per character where the font is
// not installed: the layout of the words without their shapes). The headless backend draws its
// screenshots with it.
#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

// A buffer of the list's size, cleared to its clear colour, with every command drawn in order.
PixelBuffer Rasterize(const DrawList& list);
void FillTriangle(PixelBuffer& target, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c);

}  // namespace engine
