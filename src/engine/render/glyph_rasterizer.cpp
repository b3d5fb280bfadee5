#include "engine/render/glyph_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/font_files.h"

namespace engine {
namespace {

// A copy of the rendered bitmap, one coverage byte per pixel in rows of exactly width bytes. If
// loading or rendering fails, all fields stay zero, so the glyph draws nothing and does not move
// the pen.
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset from the pen, top measured up from the baseline
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// One style at one pixel size: its metrics and the glyphs rendered so far.
struct Size {
    int ascent = 0;
    int lineSkip = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::uint64_t lastUsed = 0;  // the cache period it was last drawn in
};

constexpr int kStyles = 4;

// 26.6 fixed point rounded up to whole pixels, as the desktop's font library measures faces.
int Ceil26(FT_Pos v) {
    // Adding 63 before the shift rounds up: 64 stays 1 pixel, while 65 becomes 128 >> 6 = 2.
    return static_cast<int>((v + 63) >> 6);
}

class Fonts {
  public:
    ~Fonts() {
        for (FT_Face face : faces_) {
            if (face) FT_Done_Face(face);
        }
        if (library_) FT_Done_FreeType(library_);
    }

    // The style at the pixel size, or none when the font cannot be loaded.
    Size* Get(FontStyle style, int px) {
        const int s = std::clamp(static_cast<int>(style), 0, kStyles - 1);
        const auto key = std::make_pair(s, px);
        auto it = sizes_.find(key);
        if (it == sizes_.end()) {
            FT_Face face = Face(s);
            if (!face || !SetSize(s, px)) return nullptr;
            Size made;
            made.ascent = Ceil26(face->size->metrics.ascender);
            made.lineSkip = Ceil26(face->size->metrics.height);
            it = sizes_.emplace(key, std::move(made)).first;
        }
        it->second.lastUsed = period_;
        return &it->second;
    }

    const Glyph& GlyphOf(FontStyle style, int px, Size& size, char32_t ch) {
        if (auto it = size.glyphs.find(ch); it != size.glyphs.end()) return it->second;
        const int s = std::clamp(static_cast<int>(style), 0, kStyles - 1);
        Glyph g;
        FT_Face face = faces_[static_cast<std::size_t>(s)];
        if (SetSize(s, px) &&
            FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            g.coverage.resize(static_cast<std::size_t>(g.width) *
                              static_cast<std::size_t>(g.height));
            for (int y = 0; y < g.height; ++y) {
                const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
                std::copy(row, row + g.width,
                          g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
            }
        }
        ++rasterised_;
        return size.glyphs.emplace(ch, std::move(g)).first->second;
    }

    void Trim() {
        ++period_;
        std::erase_if(sizes_,
                      [this](const auto& entry) { return entry.second.lastUsed + 1 < period_; });
    }

    GlyphCacheStats Figures() const {
        GlyphCacheStats s;
        s.sizes = sizes_.size();
        for (const auto& [key, size] : sizes_) s.glyphs += size.glyphs.size();
        s.rasterised = rasterised_;
        return s;
    }

    // To be held by the caller across Get, GlyphOf and any use of their results; neither locks by
    // itself, though both change the caches.
    std::mutex mutex;

  private:
    // The style's face, opened once (FreeType maps the file); every size renders from it.
    FT_Face Face(int style) {
        auto& face = faces_[static_cast<std::size_t>(style)];
        if (face || tried_[static_cast<std::size_t>(style)]) return face;
        tried_[static_cast<std::size_t>(style)] = true;
        if (!library_ && !libraryFailed_) libraryFailed_ = FT_Init_FreeType(&library_) != 0;
        if (!library_) return nullptr;
        const std::string path = FontPath(static_cast<FontStyle>(style));
        if (path.empty() || FT_New_Face(library_, path.c_str(), 0, &face) != 0) face = nullptr;
        return face;
    }

    bool SetSize(int style, int px) {
        auto& current = currentPx_[static_cast<std::size_t>(style)];
        if (current == px) return true;
        FT_Face face = faces_[static_cast<std::size_t>(style)];
        if (!face || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(px) * 64, 0, 0) != 0) {
            current = 0;
            return false;
        }
        current = px;
        return true;
    }

    FT_Library library_ = nullptr;
    bool libraryFailed_ = false;
    std::array<FT_Face, kStyles> faces_{};
    std::array<bool, kStyles> tried_{};
    std::array<int, kStyles> currentPx_{};
    std::map<std::pair<int, int>, Size> sizes_;
    std::uint64_t period_ = 1;
    std::size_t rasterised_ = 0;
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

// The next code point of UTF-8 text from i on; a malformed sequence is one U+FFFD for its first
// byte, and decoding goes on after it.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
        if (i + static_cast<std::size_t>(k) >= s.size()) {
            ok = false;
            break;
        }
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
        ++i;
        return U'\uFFFD';
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Walks the line's glyphs, calling at(glyph, pen) for each; returns the width. Hinted advances
// and no kerning pair adjustment: that is how the desktop's font library sets a line here.
template <class At>
int Walk(Fonts& fonts, FontStyle style, int px, Size& size, std::string_view line, At&& at) {
    int pen = 0;
    for (std::size_t i = 0; i < line.size();) {
        const Glyph& g = fonts.GlyphOf(style, px, size, NextCodePoint(line, i));
        at(g, pen);
        pen += g.advance;
    }
    return pen;
}

// Each glyph of the text where it is drawn: at(glyph, x, y) with the bitmap's top-left corner in
// target pixels. Lines one under the other, each aligned in the box at whole pixels.
template <class At>
void LayOut(Fonts& fonts, Size& size, int px, const DrawText& t, At&& at) {
    const std::string_view text = t.text;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int lineHeight = static_cast<int>(static_cast<float>(size.lineSkip) * t.lineSpacing);
    const int total = lineHeight * lines;
    const int row = static_cast<int>(t.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
    float y = t.box.y;
    if (row == 1) y += (t.box.height - static_cast<float>(total)) / 2;
    if (row == 2) y += t.box.height - static_cast<float>(total);
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty()) {
            const int width = Walk(fonts, t.style, px, size, line, [](const Glyph&, int) {});
            float x = t.box.x;
            if (col == 1) x += (t.box.width - static_cast<float>(width)) / 2;
            if (col == 2) x += t.box.width - static_cast<float>(width);
            const int x0 = static_cast<int>(std::round(x));
            const int y0 = static_cast<int>(std::round(y));
            Walk(fonts, t.style, px, size, line, [&](const Glyph& g, int pen) {
                at(g, x0 + pen + g.left, y0 + size.ascent - g.top);
            });
        }
        y += static_cast<float>(lineHeight);
    }
}

int PixelSize(const DrawText& t) {
    return std::max(4, static_cast<int>(t.fontSize + 0.5f));
}

}  // namespace

bool DrawTextGlyphs(const PixelTarget& target, const DrawText& t) {
    Fonts& fonts = TheFonts();
    std::lock_guard lock(fonts.mutex);
    const int px = PixelSize(t);
    Size* size = fonts.Get(t.style, px);
    if (!size) return false;
    if (t.text.empty()) return true;
    Color32 c8 = ToColor32(t.color);
    if (c8.a == 0) return true;
    // Each coverage level's weight at the text's alpha.
    std::array<std::uint8_t, 256> weight{};
    for (int cov = 0; cov < 256; ++cov)
        weight[static_cast<std::size_t>(cov)] = static_cast<std::uint8_t>((cov * c8.a + 127) / 255);
    c8.a = 255;
    const std::uint32_t src = target.format.Pack(c8);
    const PixelRect area = target.Drawable();
    LayOut(fonts, *size, px, t, [&](const Glyph& g, int gx, int gy) {
        // The part of the glyph inside what may be drawn.
        const int cx0 = std::max(0, area.x0 - gx), cx1 = std::min(g.width, area.x1 - gx);
        const int cy0 = std::max(0, area.y0 - gy), cy1 = std::min(g.height, area.y1 - gy);
        for (int gyRow = cy0; gyRow < cy1; ++gyRow) {
            const std::uint8_t* cov =
                g.coverage.data() + static_cast<std::ptrdiff_t>(gyRow) * g.width + cx0;
            std::uint32_t* p = target.Row(gy + gyRow) + gx + cx0;
            for (int k = 0; k < cx1 - cx0; ++k) {
                const std::uint32_t a = weight[cov[k]];
                if (a == 0) continue;
                p[k] = a == 255 ? src : BlendPixel(p[k], src, a);
            }
        }
    });
    return true;
}

bool TextGlyphBounds(const DrawText& t, PixelRect& bounds) {
    Fonts& fonts = TheFonts();
    std::lock_guard lock(fonts.mutex);
    const int px = PixelSize(t);
    Size* size = fonts.Get(t.style, px);
    if (!size) return false;
    bounds = {};
    LayOut(fonts, *size, px, t, [&bounds](const Glyph& g, int gx, int gy) {
        if (g.width <= 0 || g.height <= 0) return;
        const PixelRect r{gx, gy, gx + g.width, gy + g.height};
        bounds = bounds.empty() ? r
                                : PixelRect{std::min(bounds.x0, r.x0), std::min(bounds.y0, r.y0),
                                            std::max(bounds.x1, r.x1), std::max(bounds.y1, r.y1)};
    });
    return true;
}

bool DrawTextGlyphs(PixelBuffer& target, const DrawText& text) {
    if (target.empty()) return false;
    return DrawTextGlyphs(target.target(), text);
}

void TrimGlyphCache() {
    Fonts& fonts = TheFonts();
    std::lock_guard lock(fonts.mutex);
    fonts.Trim();
}

GlyphCacheStats GlyphCacheFigures() {
    Fonts& fonts = TheFonts();
    std::lock_guard lock(fonts.mutex);
    return fonts.Figures();
}

}  // namespace engine
