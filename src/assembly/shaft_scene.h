#pragma once
// The game scene, as a scene editor would lay it out: the ball, the level generator with its
// row, block and goal templates, swipe input, the camera, the service unit with its managers and
// ad adapters, the interface, and the game's controller with its sounds, every setting filled and
// the HUD's buttons bound.
#include "engine/core/world.h"
#include "gameplay/level_definition.h"

namespace assembly {

// Scene values, chosen for play (see the comments where they are defined).
struct ShaftValues {
    float maxVerticalSpeed;
    float gravityMultiplier;
    float swipeMultiplier;
    float swipeSmoothTime;
    float cameraOffset;
    float cameraDistance;
    float ballRadius;
    float blockWidth;
    float blockHeight;
};
const ShaftValues& Values();

// Index of the game scene.
inline constexpr int kGameScene = 0;

struct SceneOptions {
    // Without the play flow there is no interface and no controller, and nothing generates a
    // level: tests drive the generator themselves.
    bool playFlow = true;
};

// Builds the scene into the world; levels fills the controller's level list.
void BuildShaftScene(engine::World& world, const LevelSet& levels, SceneOptions options = {});

// Registers the scene with the world under kGameScene.
void RegisterShaftScene(engine::World& world, LevelSet levels, SceneOptions options = {});

}  // namespace assembly
