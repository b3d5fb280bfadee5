#pragma once
// The drawn UI of a world, in drawing order: root canvases by sortingOrder (then the order they
// were enabled), each depth first, parents before children, siblings in order. Later entries are
// drawn over earlier ones and catch pointer hits first.
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;
class World;

struct UIGraphicView {
    Graphic* graphic = nullptr;
    UILayout layout;
    // The canvas groups' combined alpha, times the graphic's colour alpha, gives what is drawn.
    float groupAlpha = 1;
    bool blocksRaycasts = true;
    // The tint of the control whose target this graphic is (white for none).
    Color tint = Color::White();
    int canvasSortingOrder = 0;
};

namespace ui {
// The enabled graphics on active objects under root canvases, laid out for a screen of the
// given size.
std::vector<UIGraphicView> CollectGraphics(World& world, float screenWidth, float screenHeight);
// The same into `out` (emptied first), reusing its storage.
void CollectGraphics(World& world, float screenWidth, float screenHeight,
                     std::vector<UIGraphicView>& out);
// The same on the world's screen.
std::vector<UIGraphicView> CollectGraphics(World& world);
// The same for a hit test: every tint left white, as a hit test reads none.
std::vector<UIGraphicView> CollectHitTargets(World& world);
// The same into out (emptied first), whose storage is kept.
void CollectHitTargets(World& world, std::vector<UIGraphicView>& out);
}  // namespace ui

}  // namespace engine
