#pragma once
// Draws a draw list into 32-bit pixels with no graphics device: triangles with their vertex
// colours blended over what is below, texts in the game's font (one block per character where
// the font is not installed: the layout of the words without their shapes). Headless
// screenshots and the window's software presenter both draw with it, so that the two show the
// same pixels for the same list.
//
// Triangles are stepped in fixed point (1/256 pixel) with one fill rule: a pixel is drawn when
// its centre is inside, or on a left or top edge. Two triangles sharing an edge therefore cover
// each pixel along it exactly once (no gap, nothing blended twice). Opaque spans are written
// without reading what is below; translucent ones blend in 8-bit integers.
#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

// Clears the target to the list's clear colour and draws every command in order. The list's
// coordinates are the target's pixels; whatever falls outside the target is cut off.
void Rasterize(const DrawList& list, const PixelTarget& target);
// A buffer of the list's size with the list drawn in it.
PixelBuffer Rasterize(const DrawList& list);
// One triangle, its vertex colours interpolated, in either winding.
void FillTriangle(const PixelTarget& target, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c);
void FillTriangle(PixelBuffer& target, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c);

}  // namespace engine
