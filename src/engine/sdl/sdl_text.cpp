#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {

TTF_Font* SdlBackend::Impl::Font(int px, FontStyle style) {
    auto key = std::make_pair(px, static_cast<int>(style));
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (ttf) {
        std::string path = FontPath(style);
        if (!path.empty()) font = TTF_OpenFont(path.c_str(), px);
        if (!font && !fontMissingLogged) {
            fontMissingLogged = true;
            Log::Warning(path.empty() ? std::string("text cannot be drawn: the DejaVu fonts "
                                                    "(fonts-dejavu-core) are not installed")
                                      : std::string("text cannot be drawn: ") + TTF_GetError());
        }
    }
    fonts[key] = font;
    return font;
}

void SdlBackend::Impl::DrawText(const engine::DrawText& t) {
    if (t.text.empty()) return;
    const int px = std::max(4, static_cast<int>(t.fontSize + 0.5f));
    TTF_Font* font = Font(px, t.style);
    if (!font) return;
    const int fontKey = px * 4 + static_cast<int>(t.style);
    // Lines one under the other, each aligned in the box.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = t.text.find('\n', start);
        lines.push_back(
            t.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    int lineHeight = static_cast<int>(static_cast<float>(TTF_FontLineSkip(font)) * t.lineSpacing);
    int total = lineHeight * static_cast<int>(lines.size());
    int row = static_cast<int>(t.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
    float y = t.box.y;
    if (row == 1) y += (t.box.height - static_cast<float>(total)) / 2;
    if (row == 2) y += t.box.height - static_cast<float>(total);
    const Color32 c = ToColor32(t.color);
    for (const auto& line : lines) {
        if (!line.empty()) {
            if (const sdl_detail::TextCache::Entry* e =
                    texts.Get(renderer, font, fontKey, line, frame)) {
                float x = t.box.x;
                if (col == 1) x += (t.box.width - static_cast<float>(e->width)) / 2;
                if (col == 2) x += t.box.width - static_cast<float>(e->width);
                // Whole pixels keep the glyphs sharp.
                SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->width),
                              static_cast<float>(e->height)};
                SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(e->texture, c.a);
                SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
            }
        }
        y += static_cast<float>(lineHeight);
    }
}

}  // namespace engine
