#include "engine/render/glyph_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/font_files.h"

namespace engine {
namespace {

struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap offset from the pen, top measured up from the baseline
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

struct Face {
    FT_Face face = nullptr;
    int ascent = 0;
    int lineSkip = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// 26.6 fixed point rounded up to whole pixels, as the desktop's font library measures faces.
int Ceil26(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

class Fonts {
  public:
    ~Fonts() {
        for (auto& [key, f] : faces_) {
            if (f && f->face) FT_Done_Face(f->face);
        }
        if (library_) FT_Done_FreeType(library_);
    }

    // The face at the pixel size, or none when the font cannot be loaded.
    Face* Get(FontStyle style, int px) {
        auto key = std::make_pair(static_cast<int>(style), px);
        if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
        std::unique_ptr<Face> made = Load(style, px);
        Face* f = made.get();
        faces_.emplace(key, std::move(made));  // a failure is kept too, so it is tried once
        return f;
    }

    const Glyph& GlyphOf(Face& f, char32_t ch) {
        if (auto it = f.glyphs.find(ch); it != f.glyphs.end()) return it->second;
        Glyph g;
        if (FT_Load_Glyph(f.face, FT_Get_Char_Index(f.face, ch), FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_GlyphSlot slot = f.face->glyph;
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
        return f.glyphs.emplace(ch, std::move(g)).first->second;
    }

    std::mutex mutex;

  private:
    std::unique_ptr<Face> Load(FontStyle style, int px) {
        if (!library_ && !libraryFailed_) libraryFailed_ = FT_Init_FreeType(&library_) != 0;
        if (!library_) return nullptr;
        const std::string path = FontPath(style);
        if (path.empty()) return nullptr;
        auto f = std::make_unique<Face>();
        if (FT_New_Face(library_, path.c_str(), 0, &f->face) != 0) return nullptr;
        if (FT_Set_Char_Size(f->face, 0, static_cast<FT_F26Dot6>(px) * 64, 0, 0) != 0) {
            FT_Done_Face(f->face);
            return nullptr;
        }
        f->ascent = Ceil26(f->face->size->metrics.ascender);
        f->lineSkip = Ceil26(f->face->size->metrics.height);
        return f;
    }

    FT_Library library_ = nullptr;
    bool libraryFailed_ = false;
    std::map<std::pair<int, int>, std::unique_ptr<Face>> faces_;
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0   ? b
                      : extra == 1 ? (b & 0x1F)
                      : extra == 2 ? (b & 0x0F)
                                   : (b & 0x07);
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
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Walks the line's glyphs, calling at(glyph, pen) for each; returns the width. Hinted advances
// and no kerning pair adjustment: that is how the desktop's font library sets a line here.
template <class At>
int Walk(Fonts& fonts, Face& f, const std::u32string& line, At&& at) {
    int pen = 0;
    for (char32_t ch : line) {
        const Glyph& g = fonts.GlyphOf(f, ch);
        at(g, pen);
        pen += g.advance;
    }
    return pen;
}

void DrawLine(PixelBuffer& target, Fonts& fonts, Face& f, const std::u32string& line, int x0,
              int y0, Color color) {
    Walk(fonts, f, line, [&](const Glyph& g, int pen) {
        const int gx = x0 + pen + g.left;
        const int gy = y0 + f.ascent - g.top;
        for (int y = 0; y < g.height; ++y) {
            const int py = gy + y;
            if (py < 0 || py >= target.height()) continue;
            for (int x = 0; x < g.width; ++x) {
                const std::uint8_t cov =
                    g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                               static_cast<std::size_t>(x)];
                if (cov == 0) continue;
                Color c = color;
                c.a *= static_cast<float>(cov) / 255.0f;
                target.Blend(gx + x, py, c);
            }
        }
    });
}

}  // namespace

bool DrawTextGlyphs(PixelBuffer& target, const DrawText& t) {
    Fonts& fonts = TheFonts();
    std::lock_guard lock(fonts.mutex);
    const int px = std::max(4, static_cast<int>(t.fontSize + 0.5f));
    Face* f = fonts.Get(t.style, px);
    if (!f) return false;
    if (t.text.empty()) return true;
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = t.text.find('\n', start);
        lines.push_back(
            Decode(t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start)));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const int lineHeight = static_cast<int>(static_cast<float>(f->lineSkip) * t.lineSpacing);
    const int total = lineHeight * static_cast<int>(lines.size());
    const int row = static_cast<int>(t.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
    float y = t.box.y;
    if (row == 1) y += (t.box.height - static_cast<float>(total)) / 2;
    if (row == 2) y += t.box.height - static_cast<float>(total);
    for (const auto& line : lines) {
        if (!line.empty()) {
            const int width = Walk(fonts, *f, line, [](const Glyph&, int) {});
            float x = t.box.x;
            if (col == 1) x += (t.box.width - static_cast<float>(width)) / 2;
            if (col == 2) x += t.box.width - static_cast<float>(width);
            DrawLine(target, fonts, *f, line, static_cast<int>(std::round(x)),
                     static_cast<int>(std::round(y)), t.color);
        }
        y += static_cast<float>(lineHeight);
    }
    return true;
}

}  // namespace engine
