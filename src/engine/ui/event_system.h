#pragma once
// The UI's pointer dispatcher, one per world. In the input phase of each frame it turns touches
// (and, with no finger on the screen, the left mouse button) into presses: a pointer that goes
// down and comes up again over the same control presses it. A pointer hits the top-most graphic
// that catches hits under it; the control it reaches is the nearest one on that graphic's object
// or above it. A control that does not take presses still swallows the hit.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class Input;
class Selectable;
class World;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
};

class EventSystem final : public System {
  public:
    explicit EventSystem(World& world);

    // Whether the mouse is read when no finger is on the screen.
    bool processMouse = true;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Root canvases in drawing order.
    std::vector<Canvas*> canvases() const;
    // The same into `out` (emptied first), reusing its storage.
    void GetCanvases(std::vector<Canvas*>& out) const;

    // The graphics under a screen point that catch hits, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The control a press at the point reaches, or nullptr (nothing hit, or a hit on a graphic
    // with no control on it or above it).
    Selectable* ControlAt(Vector2 screenPoint) const;
    // A complete press at a point at once (down and up): returns whether a control took it.
    bool Tap(Vector2 screenPoint);
    // Some pointer held down now is over a graphic that catches hits.
    bool IsPointerOverGameObject() const;

    // Every control pressed through this dispatcher, in order, while recording (for tests).
    std::vector<Handle<Selectable>> clicked;
    bool recordClicks = false;

    // Called after every press a control takes, by a pointer or through Press (the game plays
    // its click here). Optional.
    std::function<void(Selectable&)> onPressed;
    // A press of the control from elsewhere than a pointer (a key): the control's Click, and,
    // when it took it, the short pressed look a pointer's press leaves and onPressed. Whether
    // the control took it.
    bool Press(Selectable& control);

    // How many times a part of the UI came or went in this world: a UI object, control, canvas
    // or panel made, destroyed, activated or deactivated. A lookup that keeps what it found
    // below a UI root (the built-in player's buttons and panels) looks again only once this has
    // moved, instead of walking the interface every frame. Renames are counted apart
    // (Object::RenameCount); reparenting and reordering are not counted: a keeper checks that
    // what it holds is still below the root it looked at.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // Called by those parts as they come and go (OnEnable, OnDisable); nothing without an event
    // system in the part's world, as nothing can have looked there yet.
    static void NoteStructureChange(const Component& part);

    void BeginFrame(World& world) override;

  private:
    // RaycastAll into hits, which it empties first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) const;

    // After a press was taken.
    void Taken(Selectable& control);
    void PointerDown(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    void PointerCancel(int id);
    void SetPointer(int id, Vector2 position);
    void DropPointer(int id);
    std::vector<std::pair<int, Handle<Selectable>>>::iterator FindPressed(int id);

    World& world_;
    Input& input_;
    std::uint64_t structureVersion_ = 0;
    std::vector<Handle<Canvas>> canvases_;
    // Flat lists with their storage kept, so that a touch makes no allocation: a handful of
    // pointers at most.
    std::vector<std::pair<int, Handle<Selectable>>> pressed_;
    std::vector<std::pair<int, Vector2>> pointers_;  // by id
};

}  // namespace engine
