#include "engine/ui/ui_helpers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Always returns at least one part, even for an empty path, so front() is valid in FindActive. The
// parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Depth-first over same-named branches; the first fully active match wins, else the first match.
void Match(GameObject& go, const std::vector<std::string_view>& parts, std::size_t i,
           GameObject*& active, GameObject*& any) {
    // Once an active match is found, the remaining branches return at once and cannot replace it.
    if (active) return;
    if (i + 1 == parts.size()) {
        // Only the first match is kept here; it serves the error message when no active one turns
        // up.
        if (!any) any = &go;
        if (go.activeInHierarchy()) active = &go;
        return;
    }
    for (Transform* child : go.transform().children()) {
        if (child->gameObject().Name() == parts[i + 1])
            Match(child->gameObject(), parts, i + 1, active, any);
    }
}

}  // namespace

GameObject& CreateUIObject(World& world, std::string name, Transform* parent) {
    GameObject& go = world.CreateObject(std::move(name), parent);
    go.AddComponent<RectTransform>();
    return go;
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

GameObject& CreateAnchored(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset,
                           Vector2 size) {
    GameObject& go = CreateUIObject(parent.world(), std::move(name), &parent.transform());
    RectTransform& rt = RectOf(go);
    rt.anchorMin = rt.anchorMax = anchor;
    // The pivot equals the anchor, so offset runs from a point of the parent to the same relative
    // point of the object: with anchor (1, 1) and no offset, their corners for (1, 1) meet.
    rt.pivot = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return go;
}

Text& AddLabel(GameObject& object, int fontSize, TextAnchor alignment, Color color) {
    auto& text = object.AddComponent<Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = color;
    // A label must not catch the pointer in place of the control it lies on.
    text.raycastTarget = false;
    return text;
}

GameObject& FindActive(World& world, std::string_view path) {
    auto parts = Split(path);
    GameObject* active = nullptr;
    GameObject* any = nullptr;
    // The first name may be any object's, as the world's own lookup allows.
    std::vector<GameObject*> stack;
    for (GameObject* root : world.RootObjects()) stack.push_back(root);
    // The stack is popped from the back, so the roots are reversed here and children are pushed in
    // reverse below. Objects are thus tried parent first, siblings in order.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty() && !active) {
        GameObject* go = stack.back();
        stack.pop_back();
        // An inactive match does not end the search, as a later object with the same first name
        // may lead to an active one.
        if (go->Name() == parts.front()) Match(*go, parts, 0, active, any);
        const auto& children = go->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    if (active) return *active;
    // An inactive match gets its own message, which tells a hidden object from a wrong path.
    if (any)
        throw InvalidOperationException("The object at '" + std::string(path) + "' is inactive.");
    throw InvalidOperationException("No object at '" + std::string(path) + "'.");
}

void Press(GameObject& object) {
    if (!object.activeInHierarchy())
        throw InvalidOperationException("'" + object.Name() + "' is inactive.");
    Selectable* control = nullptr;
    // Picks the first enabled control, so a disabled one earlier on the object does not block the
    // press.
    for (Selectable* s : object.GetComponents<Selectable>()) {
        if (s->enabled()) {
            control = s;
            break;
        }
    }
    if (!control)
        throw InvalidOperationException("'" + object.Name() + "' has no enabled button or toggle.");
    // The object is active and the control enabled by now, so what fails here is its interactable
    // flag or a canvas group. Checking first turns a refusal that Click would only return as false
    // into an exception.
    if (!control->IsInteractable())
        throw InvalidOperationException("'" + object.Name() + "' does not take presses now.");
    control->Click();
}

void Press(World& world, std::string_view path) {
    Press(FindActive(world, path));
}

Vector2 ScreenCenter(World& world, std::string_view path) {
    GameObject& go = FindActive(world, path);
    auto layout = LayoutOf(go);
    if (!layout)
        throw InvalidOperationException("'" + std::string(path) + "' is not under a canvas.");
    // The centre is taken in the layout's own rectangle and then mapped to the screen by toScreen.
    return layout->toScreen.Apply(layout->rect.center());
}

}  // namespace engine::ui
