#pragma once
// Texts drawn into pixels with the game's font through FreeType, laid out as the desktop's font
// library lays them out (line skip of the face, each line aligned in its box, whole-pixel
// positions), so that a headless capture reads like the window. Each glyph is rendered once per
// size and kept: a label that stays the same costs its blending only. Sizes not drawn for a while
// go when the caller trims the cache.
#include <cstddef>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

// Draws the text; false when no font can be loaded (the caller then shows the layout only).
bool DrawTextGlyphs(const PixelTarget& target, const DrawText& text);
bool DrawTextGlyphs(PixelBuffer& target, const DrawText& text);
// The pixels the text's glyphs cover (empty for none); false when no font can be loaded.
bool TextGlyphBounds(const DrawText& text, PixelRect& bounds);

// Starts a new period of the glyph cache: the sizes not drawn in this period or the last one
// are let go (a window calls it every so many frames it draws).
void TrimGlyphCache();
struct GlyphCacheStats {
    std::size_t sizes = 0;       // font sizes (of any style) with glyphs kept
    std::size_t glyphs = 0;      // glyphs kept
    std::size_t rasterised = 0;  // glyphs rendered so far by the process
};
GlyphCacheStats GlyphCacheFigures();

}  // namespace engine
