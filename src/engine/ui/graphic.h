#pragma once
// Graphics: the drawn parts of a UI (images and text labels). A graphic draws while it is
// enabled on an active object under a canvas; with raycastTarget it also catches pointer hits,
// which then go to the nearest control (button, toggle) on it or above it.
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

enum class GraphicKind { Image, Text };

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    virtual GraphicKind kind() const = 0;
};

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

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (a NaN reads as 0).
    void SetFillAmount(float value);

    // The sprite's name, or "" without one.
    const std::string& spriteName() const;

private:
    float fillAmount_ = 1;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1); }
    GraphicKind kind() const override { return GraphicKind::Text; }

    std::string text;  // UTF-8
    std::string font = "DejaVuSans";
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

}  // namespace engine
