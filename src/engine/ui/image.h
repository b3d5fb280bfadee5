#pragma once
// A UI image: a sprite (or a plain rectangle) in a colour, whole or filled in part.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where the fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: the corner
// BottomLeft, TopLeft, TopRight, BottomRight. Radial180: the edge Bottom, Left, Top, Right.
// Radial360: the edge Bottom, Right, Top, Left the sweep starts from.
namespace FillOrigin {
constexpr int Left = 0, Right = 1;
constexpr int Bottom = 0, Top = 1;
constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
}  // namespace FillOrigin

class Image final : public ComponentOf<Image, Graphic> {
  public:
    GraphicKind kind() const override { return GraphicKind::Image; }

    // The picture; none draws a plain rectangle in the colour.
    std::shared_ptr<const Sprite> sprite;
    // Filled images draw only fillAmount of themselves, as fillMethod says.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // The look of a whole image (not a partly filled one): corners rounded by this radius, and a
    // soft shadow of this colour below it, moved down by shadowDistance and blurred over as
    // much (canvas units). Zero radius and a clear shadow draw the plain rectangle.
    float cornerRadius = 0;
    Color shadowColor{0, 0, 0, 0};
    float shadowDistance = 0;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (a NaN reads as 0).
    void SetFillAmount(float value);

    // The sprite's name, or "" without one.
    const std::string& spriteName() const;

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
