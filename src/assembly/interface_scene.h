#pragma once
// The game's interface as a scene editor would lay it out: the canvas (portrait reference
// 720 x 1280, scaled to keep the whole reference area on any screen), the HUD with its four
// labels and three buttons, the start buttons, the countdown, the logo, the fading background,
// the confetti, one template per panel type with its controls bound, and the screenshot key.
//
// Contract with the game assembly:
//  - Build the interface after the ball and the camera exist and before the scene's creation
//    steps run (inside the scene's build function).
//  - The interface binds everything that targets its own parts: close buttons to Panel::Hide,
//    the star, rate and cancel buttons, continue and restart, the sound and vibration toggles to
//    the settings panel's operations, the achievements and leaderboards buttons, the logo's tap.
//  - The game binds the three HUD buttons to its own operations, e.g.
//      ui.pauseButton->onClick.AddPersistentListener(gm, &GameplayManager::OnPauseButtonPressed);
//    and listens to the panels' events (OnHide, OnRepeatPress, OnRetryPress, the toggles' value
//    changes, OnRateMeCancel) on the panels that CanvasManager::ShowPanel returns.
//  - The pointers returned are for the assembly only; hold engine::Handle beyond it.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "gameplay/player.h"
#include "interface/canvas_manager.h"
#include "interface/countdown_group.h"
#include "interface/initial_buttons.h"
#include "interface/logo_group.h"
#include "interface/screenshot_capture.h"

namespace assembly {

struct InterfaceOptions {
    // The ball whose row takes the start buttons off the screen.
    engine::Handle<Player> ball;
    // Where the confetti fly from: the camera, so that they burst in view wherever the ball is.
    // Without one they stay at the world's origin.
    engine::Transform* confettiParent = nullptr;
    // Played when a panel hides (optional).
    std::shared_ptr<const engine::AudioClip> panelHideSound;
};

struct InterfaceScene {
    CanvasManager* canvasManager = nullptr;
    CountdownGroup* countdown = nullptr;
    LogoGroup* logo = nullptr;
    InitialButtons* initialButtons = nullptr;
    ScreenshotCapture* screenshotCapture = nullptr;
    // HUD buttons for the game to bind ("Canvas/HUD/PauseButton", and the two start buttons
    // "Canvas/HUD/InitialButtons/SettingsButton" and ".../GameServicesButton").
    engine::Button* pauseButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* gameServicesButton = nullptr;
};

InterfaceScene BuildInterface(engine::World& world, const InterfaceOptions& options = {});

// The reference resolution the layout is made for (portrait).
inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;

}  // namespace assembly
