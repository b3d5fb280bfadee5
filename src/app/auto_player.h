#pragma once
// The built-in player for --autoplay. It plays through the real input path only: each frame it
// decides what its one finger does (down, move, up, or nothing), and the caller hands that to the
// backend as a touch. It looks at the screen the way a player does: a full-screen ad with its
// countdown and close button, the logo, the open panels, and the shaft (the row below the ball,
// which slot is a hole, which is black and which is deadly). Buttons are pressed as a tap at
// their place on the screen.
//
// What it does, first match each frame: an ad is watched (a rewarded video to its end) and closed
// once its close button shows; the logo is tapped; the rate-me prompt is declined; after a death
// it presses continue while the offer stands, and restart once it has run out; the win panel's
// button is pressed; once per run it presses the game-services button to sign in; otherwise it
// drags the rows. Its skill (0..1) is the share of its decisions (one per landing) that it gets
// right; a wrong one puts a coloured block of the row under the ball, else a black one (which
// the bounce colours), else any slot. At skill 0 it never drags at all: the new player who
// does nothing, for looking at what the game teaches before the first swipe.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_frame.h"
#include "engine/math/vector.h"
#include "engine/runtime/system_random.h"
#include "sdk/ads/ad_host.h"

class LevelGenerator;
class Player;
class SwipeManager;
class CanvasManager;
class LogoGroup;
class RetryPanel;
class RateMePanel;
class WinPanel;
class Block;
namespace engine {
class Button;
class EventSystem;
}  // namespace engine

namespace rowfall {

class AutoPlayer {
  public:
    enum class Action { None, Down, Move, Up };
    struct Finger {
        Action action = Action::None;
        engine::Vector2 position;  // screen pixels, origin bottom-left

        // The finger as one frame of headless input: touch 0 at its place, ending with Up;
        // nothing for no action.
        std::optional<engine::InputFrame> AsInput() const;
    };

    explicit AutoPlayer(float skill = 1.0f, std::uint32_t seed = 1, bool reckless = false);
    // A reckless player steers onto deadly blocks: a death on purpose, for demos and tests of
    // what follows one.
    explicit AutoPlayer(bool reckless) : AutoPlayer(1.0f, 1, reckless) {}

    // The finger for the coming frame.
    Finger Think(engine::World& world);

    // The sideways shift of the rows (world units, -15..15) that brings the best slot of the row
    // below the ball under it; 0 when nothing needs to move. Public for tests.
    static float PlanShift(const Player& player, const LevelGenerator& generator,
                           bool reckless = false);

  private:
    // The scene's parts, found once and again only after a scene load replaced them.
    bool Find(engine::World& world);
    // A tap on the button: down this frame, up on the next; nothing (and true) while the button
    // still moves.
    Finger Tap(const engine::Button& button);
    Finger Lift();
    // What the screen asks for before play, if anything: an ad, the logo, a panel.
    bool Attend(engine::World& world, Finger& finger);

    // What a look below a part of the screen found, kept while the interface keeps its
    // structure (the event system's structureVersion), no object is renamed and what was found
    // is still in its place: the player reads the screen every frame without walking the
    // interface every frame.
    struct Sight {
        bool made = false;
        std::int64_t root = 0;  // instance id of the part looked at
        std::uint64_t version = 0;
        std::uint64_t renames = 0;  // engine::Object::RenameCount() then
        bool Holds(std::int64_t rootId, const engine::EventSystem* events) const;
        void Made(std::int64_t rootId, const engine::EventSystem* events);
    };
    struct ButtonSight : Sight {
        bool found = false;
        engine::Handle<engine::Button> button;  // the first button of the name, when found
    };
    template <class T>
    struct PanelSight : Sight {
        std::vector<engine::Handle<T>> panels;  // every T below the holder, in walk order
    };
    // The button named name at or below root, if it is reachable now.
    engine::Button* FindButton(ButtonSight& sight, const engine::GameObject& root,
                               std::string_view name);
    // The first panel of type T below the canvas's panel holder that is open.
    template <class T>
    T* OpenPanel(PanelSight<T>& sight, const CanvasManager& canvas);
    Finger Play(engine::World& world);
    // The sideways shift toward the slot chosen for the current row.
    float Aim(const Player& player, const LevelGenerator& generator);

    float skill_;
    engine::SystemRandom random_;
    engine::Handle<Player> player_;
    engine::Handle<LevelGenerator> generator_;
    engine::Handle<SwipeManager> swipe_;
    engine::Handle<CanvasManager> canvas_;
    engine::Handle<LogoGroup> logo_;
    engine::Handle<engine::Button> servicesButton_;
    engine::EventSystem* events_ = nullptr;  // the world's, found with the scene's parts
    sdk::AdHostRef adHost_;
    ButtonSight close_, cancel_, repeat_, retry_, next_;
    PanelSight<RateMePanel> ratePanels_;
    PanelSight<RetryPanel> retryPanels_;
    PanelSight<WinPanel> winPanels_;
    bool signInPressed_ = false;
    // The retry panel whose continue was pressed: never twice on one panel.
    engine::Handle<RetryPanel> continued_;
    // The decision for the row below the ball until its next landing; a wrong one aims at
    // mistake_.
    int decidedRow_ = -1;
    bool wrong_ = false;
    bool rising_ = false;
    engine::Handle<Block> mistake_;
    bool reckless_ = false;
    bool down_ = false;
    bool tapping_ = false;
    // Frames a button must stand still before the tap: about a third of a second.
    static constexpr int kLookFrames = 20;
    std::optional<engine::Vector2> aim_;  // where the button to tap stood last frame
    int aimFrames_ = 0;                   // frames it has stood there
    engine::Vector2 position_;
};

}  // namespace rowfall
