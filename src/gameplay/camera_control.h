#pragma once
#include "engine/core/world.h"

// Follows the target downwards, never upwards.
class CameraControl : public engine::ComponentOf<CameraControl> {
  public:
    engine::Handle<engine::Transform> target;
    float offset = 0;

    void Update() override;
};
