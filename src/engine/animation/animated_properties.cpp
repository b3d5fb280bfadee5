#include "engine/animation/animated_properties.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using Table = std::map<std::string, AnimatedProperty, std::less<>>;

// Widens a value to the four floats a property carries, with 0 in the unused ones. The built-in
// setters read just the components their value has, so what a key holds in the others has no
// effect.
Vector4 V(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
Vector4 V(Vector2 v) {
    return {v.x, v.y, 0, 0};
}
Vector4 V(float f) {
    return {f, 0, 0, 0};
}
Vector4 V(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vector3 V3(Vector4 v) {
    return {v.x, v.y, v.z};
}

// Builds a property for one component type, looking the component up on the object at each call.
// Without the component, reading gives nullopt, which makes an additive track skip the object, and
// writing does nothing.
template <typename C, typename G, typename S>
AnimatedProperty On(G get, S set) {
    return {[get](GameObject& go) -> std::optional<Vector4> {
                if (C* c = go.GetComponent<C>()) return get(*c);
                return std::nullopt;
            },
            [set](GameObject& go, Vector4 v) {
                if (C* c = go.GetComponent<C>()) set(*c, v);
            }};
}

Table Builtins() {
    Table t;
    t["Transform.localPosition"] =
        On<Transform>([](Transform& x) { return V(x.localPosition()); },
                      [](Transform& x, Vector4 v) { x.SetLocalPosition(V3(v)); });
    t["Transform.localScale"] =
        On<Transform>([](Transform& x) { return V(x.localScale()); },
                      [](Transform& x, Vector4 v) { x.SetLocalScale(V3(v)); });
    t["Transform.localEulerAngles"] =
        On<Transform>([](Transform& x) { return V(x.localEulerAngles()); },
                      [](Transform& x, Vector4 v) { x.SetLocalEulerAngles(V3(v)); });
    // Flags travel as floats and switch above 0.5, so a linear track from 0 to 1 is still off at
    // exactly 0.5 and on just after it.
    t["GameObject.active"] = {
        [](GameObject& go) -> std::optional<Vector4> { return V(go.activeSelf() ? 1.0f : 0.0f); },
        [](GameObject& go, Vector4 v) { go.SetActive(v.x > 0.5f); }};
    t["CanvasGroup.alpha"] = On<CanvasGroup>([](CanvasGroup& g) { return V(g.alpha); },
                                             [](CanvasGroup& g, Vector4 v) { g.alpha = v.x; });
    t["CanvasGroup.interactable"] =
        On<CanvasGroup>([](CanvasGroup& g) { return V(g.interactable ? 1.0f : 0.0f); },
                        [](CanvasGroup& g, Vector4 v) { g.interactable = v.x > 0.5f; });
    t["CanvasGroup.blocksRaycasts"] =
        On<CanvasGroup>([](CanvasGroup& g) { return V(g.blocksRaycasts ? 1.0f : 0.0f); },
                        [](CanvasGroup& g, Vector4 v) { g.blocksRaycasts = v.x > 0.5f; });
    t["RectTransform.anchoredPosition"] =
        On<RectTransform>([](RectTransform& r) { return V(r.anchoredPosition); },
                          [](RectTransform& r, Vector4 v) {
                              r.anchoredPosition = {v.x, v.y};
                          });
    t["RectTransform.sizeDelta"] =
        On<RectTransform>([](RectTransform& r) { return V(r.sizeDelta); },
                          [](RectTransform& r, Vector4 v) {
                              r.sizeDelta = {v.x, v.y};
                          });
    t["Graphic.color"] = On<Graphic>([](Graphic& g) { return V(g.color); },
                                     [](Graphic& g, Vector4 v) {
                                         g.color = {v.x, v.y, v.z, v.w};
                                     });
    // Writes the same alpha as Graphic.color. In a state that drives both, the track added later
    // wins, since tracks are applied in order.
    t["Graphic.alpha"] = On<Graphic>([](Graphic& g) { return V(g.color.a); },
                                     [](Graphic& g, Vector4 v) { g.color.a = v.x; });
    t["Image.fillAmount"] = On<Image>([](Image& i) { return V(i.fillAmount()); },
                                      [](Image& i, Vector4 v) { i.SetFillAmount(v.x); });
    t["Renderer.enabled"] = On<Renderer>([](Renderer& r) { return V(r.enabled() ? 1.0f : 0.0f); },
                                         [](Renderer& r, Vector4 v) { r.SetEnabled(v.x > 0.5f); });
    t["Material._Color"] = On<Renderer>(
        [](Renderer& r) {
            // Reads through the shared material, so looking at the color needs no material of the
            // renderer's own; only the setter asks for that one.
            return V(r.sharedMaterial() ? r.sharedMaterial()->GetColor("_Color") : Color::White());
        },
        [](Renderer& r, Vector4 v) {
            r.material().SetColor("_Color", {v.x, v.y, v.z, v.w});
        });
    return t;
}

struct Registry {
    std::mutex lock;
    Table table = Builtins();
    // Starts at 1 while an animator's bound generation starts at 0, so a new animator cannot match
    // by accident. Atomic because Generation reads it without the lock.
    std::atomic<std::uint64_t> generation{1};
};

// Built on first use, so Register also works during another file's static initialisation.
Registry& Get() {
    static Registry r;
    return r;
}

}  // namespace

void AnimatedProperties::Register(const std::string& name, AnimatedProperty property) {
    Registry& r = Get();
    std::lock_guard guard(r.lock);
    // Map nodes do not move when others are inserted, and a known name is assigned over in its own
    // node. Pointers given out by Find depend on this.
    r.table[name] = std::move(property);
    ++r.generation;
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    Registry& r = Get();
    std::lock_guard guard(r.lock);
    auto it = r.table.find(name);
    return it == r.table.end() ? nullptr : &it->second;
}

std::uint64_t AnimatedProperties::Generation() {
    return Get().generation.load();
}

}  // namespace engine
