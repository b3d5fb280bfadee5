#pragma once
// Creates the engine's frame systems at once, in their frame order: the screen, input, the UI's
// event system, animators, rendering (particles, trails), audio and screen capture. Backends call
// it when they attach to a world, so that no system is first created from inside another
// system's part of the frame (a click handler playing the first sound, an animation enabling
// the first renderer).
namespace engine {

class World;

void CreateFrameSystems(World& world);

}  // namespace engine
