#include "engine/core/frame_systems.h"

#include "engine/animation/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/screen_capture.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace engine {

void CreateFrameSystems(World& world) {
    world.GetSystem<Screen>();
    world.GetSystem<Input>();
    world.GetSystem<EventSystem>();
    world.GetSystem<AnimatorSystem>();
    world.GetSystem<RenderSystem>();
    world.GetSystem<AudioSystem>();
    world.GetSystem<ScreenCapture>();
}

}  // namespace engine
