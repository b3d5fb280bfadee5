#pragma once
// Graphics: the drawn parts of a UI (images and text labels). A graphic draws while it is
// enabled on an active object under a canvas; with raycastTarget it also catches pointer hits,
// which then go to the nearest control (button, toggle) on it or above it.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

enum class GraphicKind { Image, Text };

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    virtual GraphicKind kind() const = 0;
};

}  // namespace engine
