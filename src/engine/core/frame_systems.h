#pragma once
// Creates the engine's frame systems at once: the screen, input, the UI's event system,
// animators, rendering (particles, trails), audio and screen capture. Their order in the frame is
// declared in engine/scene/frame_order.h, not by this; backends call it when they attach to a
// world so that every system exists before the first frame (a system first made by a click
// handler or an animation would otherwise first run in the middle of a frame).
namespace engine {

class World;

void CreateFrameSystems(World& world);

}  // namespace engine
