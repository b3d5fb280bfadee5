#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/sdl/sdl_impl.h"

namespace engine {
namespace {

// Large text is rasterised at one of a few sizes, each about 6 % above the last, and scaled to
// its exact size when drawn: a label whose size is animated (a countdown digit shrinking into
// place) reuses a handful of rasterisations instead of making one every frame.
constexpr int kExactUpTo = 40;
constexpr float kSizeStep = 1.06f;

int RasterSize(float fontSize) {
    const float size = std::max(4.0f, fontSize);
    if (size <= static_cast<float>(kExactUpTo)) return static_cast<int>(size + 0.5f);
    const float steps = std::round(std::log(size / kExactUpTo) / std::log(kSizeStep));
    return static_cast<int>(std::round(kExactUpTo * std::pow(kSizeStep, steps)));
}

}  // namespace

TTF_Font* SdlBackend::Impl::Font(int px, FontStyle style) {
    auto key = std::make_pair(px, static_cast<int>(style));
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (ttf) {
        auto bytes = fontBytes.find(static_cast<int>(style));
        if (bytes == fontBytes.end()) {
            // Read once; every size of the style opens from these bytes.
            std::vector<std::uint8_t> data;
            const std::string path = FontPath(style);
            if (!path.empty()) {
                std::ifstream in(path, std::ios::binary);
                data.assign(std::istreambuf_iterator<char>(in), {});
            }
            bytes = fontBytes.emplace(static_cast<int>(style), std::move(data)).first;
        }
        if (!bytes->second.empty())
            font = TTF_OpenFontRW(
                SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())), 1,
                px);
        if (!font && !fontMissingLogged) {
            fontMissingLogged = true;
            Log::Warning(bytes->second.empty()
                             ? std::string("text cannot be drawn: the DejaVu fonts "
                                           "(fonts-dejavu-core) are not installed")
                             : std::string("text cannot be drawn: ") + TTF_GetError());
        }
    }
    fonts[key] = font;
    return font;
}

void SdlBackend::Impl::DrawText(const engine::DrawText& t) {
    if (t.text.empty()) return;
    const int px = RasterSize(t.fontSize);
    TTF_Font* font = Font(px, t.style);
    if (!font) return;
    const float scale = std::max(4.0f, t.fontSize) / static_cast<float>(px);
    const bool exact = px <= kExactUpTo;
    const int fontKey = px * 4 + static_cast<int>(t.style);
    // Lines one under the other, each aligned in the box.
    const std::string_view text = t.text;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float lineHeight =
        static_cast<float>(TTF_FontLineSkip(font)) * t.lineSpacing * (exact ? 1.0f : scale);
    const float total = lineHeight * static_cast<float>(lines);
    int row = static_cast<int>(t.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
    float y = t.box.y;
    if (row == 1) y += (t.box.height - total) / 2;
    if (row == 2) y += t.box.height - total;
    const Color32 c = ToColor32(t.color);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = text.substr(start, nl - start);
        if (!line.empty()) {
            if (const sdl_detail::TextCache::Entry* e =
                    texts.Get(renderer, font, fontKey, line, frame)) {
                const float w = static_cast<float>(e->width) * (exact ? 1.0f : scale);
                const float h = static_cast<float>(e->height) * (exact ? 1.0f : scale);
                float x = t.box.x;
                if (col == 1) x += (t.box.width - w) / 2;
                if (col == 2) x += t.box.width - w;
                // Whole pixels keep the glyphs sharp.
                SDL_FRect dst{std::round(x), std::round(y), w, h};
                SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(e->texture, c.a);
                SDL_RenderCopyF(renderer, e->texture, nullptr, &dst);
            }
        }
        y += lineHeight;
        start = nl + 1;
    }
}

}  // namespace engine
