#pragma once
// Helpers for scene code and tests: making UI objects, finding them by path and pressing them.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class GameObject;
class RectTransform;
class Text;
enum class TextAnchor;
class Transform;
class World;

namespace ui {

// A new UI object with a RectTransform under parent (a root without one).
GameObject& CreateUIObject(World& world, std::string name, Transform* parent = nullptr);
RectTransform& RectOf(GameObject& object);
// A new UI child of parent, anchored and pivoted at anchor (normalised to the parent), moved by
// offset and sized in canvas units.
GameObject& CreateAnchored(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset,
                           Vector2 size);
// A text on object that lets touches through to what is below it.
Text& AddLabel(GameObject& object, int fontSize, TextAnchor alignment, Color color);

// The active object at a path of names ("Canvas/PausePanel/Resume", or just "Resume"); the first
// name may be any object's. Where several objects match, the first active one in hierarchy order
// wins. Throws InvalidOperationException when there is
// none, saying whether the path leads nowhere or only to inactive objects.
GameObject& FindActive(World& world, std::string_view path);

// Presses the button or toggle of the active object at path, as a tap on it would (the toggle
// flips). Throws InvalidOperationException when the object is missing or inactive, has no
// enabled button or toggle, or the control does not take presses now (not interactable, or
// locked by a canvas group).
void Press(World& world, std::string_view path);
void Press(GameObject& object);

// The centre of an object's rectangle on the screen, for a scripted tap.
Vector2 ScreenCenter(World& world, std::string_view path);

}  // namespace ui
}  // namespace engine
