#pragma once
// Turns the first touch's sideways drag into a row speed in world units per frame, easing back
// to zero when the finger stops.
#include "engine/core/world.h"
#include "gameplay/update_order.h"

class SwipeManager : public engine::ComponentOf<SwipeManager> {
  public:
    // Settings.
    float multiplier = 0.05f;  // world units per inch dragged
    float smoothTime = 0.1f;   // seconds of the ease back to zero

    float horizontalAcceleration = 0;
    float horizontalSpeed = 0;
    float inverseScreenDpi = 0;
    bool isStopped = false;

    float HorizontalSpeed() const { return isStopped ? 0.0f : horizontalSpeed; }
    bool IsStopped() const { return isStopped; }
    // Stopping also clears the speed and its smoothing state.
    void SetIsStopped(bool value);

    void Awake() override;
    void Update() override;
    int UpdateOrder() const override { return GameUpdateOrder::kSwipe; }

    // The critically damped ease toward 0 with the overshoot guard; updates speed and velocity.
    static float SmoothToZero(float speed, float& velocity, float smoothTime, float deltaTime);
};
