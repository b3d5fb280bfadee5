#pragma once
// The values an animation can drive, by name. Each property reads and writes up to four floats
// on a scene object (a position uses x, y, z; an alpha uses x). Built in:
//   "Transform.localPosition", "Transform.localScale", "Transform.localEulerAngles"   (x, y, z)
//   "GameObject.active"                           (x > 0.5 is active)
//   "CanvasGroup.alpha", "CanvasGroup.interactable", "CanvasGroup.blocksRaycasts"    (x)
//   "RectTransform.anchoredPosition", "RectTransform.sizeDelta"                       (x, y)
//   "Graphic.color" (r, g, b, a = x, y, z, w), "Graphic.alpha" (x), "Image.fillAmount" (x)
//   "Renderer.enabled" (x > 0.5), "Material._Color" (the first renderer's own material copy)
// A property whose component is missing on the object is left alone.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine {

class GameObject;

struct AnimatedProperty {
    std::function<std::optional<Vector4>(GameObject&)> get;
    std::function<void(GameObject&, Vector4)> set;
};

namespace AnimatedProperties {
// Adds or replaces a property (for components of the game's own).
void Register(const std::string& name, AnimatedProperty property);
// The property of that name, or nullptr. What it points at stays valid; a Register of the same
// name changes it in place.
const AnimatedProperty* Find(std::string_view name);
// Changes with every Register, so that a name looked up once can be kept until then.
std::uint64_t Generation();
}  // namespace AnimatedProperties

}  // namespace engine
