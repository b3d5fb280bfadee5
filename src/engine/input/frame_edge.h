#pragma once
// What a recorder and a replay share: each stands at the platform's edge, between the world and
// its backend, and taps the world's input system, until it goes.
namespace engine {

class Backend;
class InputTap;
class World;

// Puts edge in place of the world's backend and makes it the input system's tap.
void StandAtEdge(World& world, Backend& edge, InputTap& tap);
// Gives the world back inner as its backend and no tap, where edge and tap still hold the places
// (a later recorder or replay keeps its own).
void LeaveEdge(World& world, Backend* inner, const Backend& edge, const InputTap& tap);

}  // namespace engine
