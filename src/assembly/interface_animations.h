#pragma once
// The interface's animator controllers, shared by every animator made from the same template.
#include <memory>

#include "engine/animation/animator_controller.h"

namespace assembly {

// Seconds a panel takes to come in or go out (well within the 0.6666 s before its destruction).
inline constexpr float kPanelTransition = 0.3f;

// Panels, bool "Shown": the panel's canvas group fades in and its "Window" slides up into place
// on true; both reverse on false, and the panel stops catching touches at once.
std::shared_ptr<const engine::AnimatorController> PanelController();
// The logo, bool "Shown": fades in on true and out on false.
std::shared_ptr<const engine::AnimatorController> LogoController();
// The countdown, trigger "Show": "3", "2", "1" (children "Three", "Two", "One") pop up in turn
// over 2.4 s; a new trigger starts it again.
std::shared_ptr<const engine::AnimatorController> CountdownController();
// The start buttons, int "CurrentRow": they slide off the bottom of the screen once the ball is
// past the first row, and come back when a new level puts it above the rows again.
std::shared_ptr<const engine::AnimatorController> StartButtonsController();

}  // namespace assembly
