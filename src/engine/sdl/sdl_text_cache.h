#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::sdl_detail {

// Rasterised lines of text, kept as textures while they are drawn: a label that shows the same
// text frame after frame is rasterised once. Entries not drawn for a while are freed.
class TextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    ~TextCache() { Clear(); }
    void Clear() {
        for (auto& [key, e] : entries_) {
            if (e.texture) SDL_DestroyTexture(e.texture);
        }
        entries_.clear();
    }
    // The line's texture, white (tinted when drawn), rasterised on first use.
    const Entry* Get(SDL_Renderer* renderer, TTF_Font* font, int fontKey, std::string_view line,
                     std::int64_t frame) {
        // The key is made in storage kept from call to call: a lookup allocates nothing.
        key_.clear();
        key_.append(reinterpret_cast<const char*>(&fontKey), sizeof fontKey);
        key_.append(line);
        if (auto it = entries_.find(key_); it != entries_.end()) {
            it->second.lastUsed = frame;
            return it->second.texture ? &it->second : nullptr;
        }
        Entry e;
        e.lastUsed = frame;
        const std::string text(line);
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})) {
            e.texture = SDL_CreateTextureFromSurface(renderer, surface);
            e.width = surface->w;
            e.height = surface->h;
            SDL_FreeSurface(surface);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                // Large text is drawn scaled from the nearest rasterised size.
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
        ++rasterised_;
        auto [it, inserted] = entries_.emplace(key_, e);
        return it->second.texture ? &it->second : nullptr;
    }
    // Frees what was not drawn in the last `keepFrames` frames, except what was drawn in frame
    // `onScreen` (the picture still shown).
    void Trim(std::int64_t frame, std::int64_t onScreen, std::int64_t keepFrames = 120) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame - it->second.lastUsed > keepFrames && it->second.lastUsed != onScreen) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t rasterised() const { return rasterised_; }

  private:
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    std::size_t rasterised_ = 0;
};

}  // namespace engine::sdl_detail
