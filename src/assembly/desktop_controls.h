#pragma once
// The keyboard, a game controller and the window's focus, as a desktop player expects them.
//
//  - Sliding: the arrow keys and A/D, the controller's d-pad and its left stick slide the rows as
//    a steady drag would (the stick by how far it leans); let go and the rows coast to rest as
//    after a finger.
//  - Panels: while something with buttons is on the screen (an ad's close button, the game
//    services' screen, the logo, the top panel) one of its controls has the focus, shown by a
//    ring around it. Up/Down/Left/Right, Tab, W/S and the d-pad move it; Enter, Space and the
//    controller's A press it, as a tap would. A control that does not take presses (a continue
//    offer that has run out) is skipped. The ring shows only while the keys or a controller lead:
//    a touch or a click hides it until the next key, so a player who taps never sees it.
//  - Escape (or P, or the controller's Start) opens the pause panel through the HUD's pause
//    button, as a press of it would, and a second one closes it; Escape or B answers the rating
//    prompt with "not now" and closes the game services' screen. When the window loses the
//    focus or the application goes to the background, the game pauses the same way and stays
//    paused until the player resumes it (not while the rating prompt holds play already).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "gameplay/swipe_manager.h"
#include "interface/canvas_manager.h"
#include "interface/panels/pause_panel.h"

namespace engine {
class Input;
}
class LogoGroup;
class RateMePanel;
namespace sdk::game_services {
class GameServicesScreen;
}

namespace assembly {

class DesktopControls : public engine::ComponentOf<DesktopControls> {
  public:
    // The rows' speed of a full slide, in world units a frame: about seven slots a second, a
    // quick but steady drag.
    static constexpr float kSlideSpeed = 0.45f;
    // The focus ring's sorting order: over every canvas of the game and the services' screen.
    static constexpr int kRingSortingOrder = 29500;

    // Settings: the HUD's pause button, whose press opens the pause panel; the swipe input the
    // slide acts on; the canvas whose panels take the focus. Each is optional.
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<SwipeManager> swipe;
    engine::Handle<CanvasManager> canvas;

    // A pause panel that is open (shown and not yet hiding), or none.
    PausePanel* OpenPausePanel() const;
    // The control with the focus now, or none.
    engine::Selectable* Focused() const { return focused_.Get(); }
    // Whether the ring shows now, and where (screen pixels).
    bool RingShown() const;
    engine::Rect RingRect() const;
    // The slide asked for by the keys, the pad and the stick: -1 (left) to 1 (right).
    float SlideInput() const { return slide_; }

    void Awake() override;
    void Update() override;
    // A full-screen ad suspends the game: its close button still takes the focus and the keys.
    bool RunsWhileSuspended() const override { return true; }

  private:
    void Pause();
    // What has the screen's buttons now: the root whose controls take the focus, or none.
    engine::GameObject* FocusRoot() const;
    void MoveFocus(engine::GameObject* root, int step);
    void ShowRing();
    void Slide(const engine::Input& input);
    // The rating prompt that holds play now, or none.
    RateMePanel* HoldingPrompt() const;

    // An object of a kind a scene holds at most one of (the services' screen, the logo), kept
    // once found: a frame must not walk every object of the scene. While there is none it is
    // looked for again only once some object or component has been made since.
    template <class T>
    struct OneOf {
        engine::Handle<T> found;
        std::int64_t lookedUpTo = -1;
        // The one there is, active or not, or none.
        T* Get(engine::World& world);
        // The one there is if it is active.
        T* Active(engine::World& world);
    };

    // What a look below a part of the interface found, kept while the interface keeps its
    // structure (EventSystem::structureVersion): a frame must not walk the panels.
    struct Kept {
        bool made = false;
        std::int64_t rootId = 0;
        std::uint64_t version = 0;
        bool Holds(const engine::GameObject& root) const;
        void Made(const engine::GameObject& root);
    };
    struct KeptPrompts : Kept {
        std::vector<engine::Handle<RateMePanel>> panels;  // every prompt below the holder
    };

    float slide_ = 0;
    bool pointerLeads_ = false;  // the last input was a touch or a click, not a key
    engine::Handle<engine::GameObject> focusRoot_;
    engine::Handle<engine::Selectable> focused_;
    std::vector<engine::Selectable*> choices_;   // scratch
    std::vector<engine::Selectable*> controls_;  // scratch
    engine::Handle<engine::GameObject> ring_;
    std::vector<engine::Handle<engine::Image>> ringEdges_;
    mutable OneOf<sdk::game_services::GameServicesScreen> services_;
    mutable OneOf<LogoGroup> logo_;
    mutable KeptPrompts prompts_;
    Kept noControls_;  // the root last looked at had no controls at all
};

}  // namespace assembly
