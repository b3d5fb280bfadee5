#include "engine/input/frame_edge.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

void StandAtEdge(World& world, Backend& edge, InputTap& tap) {
    world.SetBackend(&edge);
    world.GetSystem<Input>().SetTap(&tap);
}

void LeaveEdge(World& world, Backend* inner, const Backend& edge, const InputTap& tap) {
    if (world.backend() == &edge) world.SetBackend(inner);
    if (Input* input = world.FindSystem<Input>(); input && input->tap() == &tap)
        input->SetTap(nullptr);
}

}  // namespace engine
