#pragma once
// A picture that images and sprite renderers show: a name, a size in pixels, the pivot
// (normalised, (0.5, 0.5) is the centre) and how many pixels make one world unit. Sprites are
// shared resources held by std::shared_ptr; the backend finds the picture by name.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

struct Sprite {
    std::string name;
    float width = 100;
    float height = 100;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // The texture the picture comes from and the pixel rectangle inside it (empty: whole).
    std::string texture;
    Rect textureRect;
    // The picture's own tint, multiplied into the colour it is drawn with. While pictures are
    // known by name only, it is what tells two pictures apart on the screen (a lit and an unlit
    // star).
    Color color = Color::White();

    static std::shared_ptr<Sprite> Create(std::string name, float width = 100, float height = 100) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->width = width;
        s->height = height;
        return s;
    }
};

}  // namespace engine
