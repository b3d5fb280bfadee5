#include "gameplay/swipe_manager.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/screen.h"

void SwipeManager::SetIsStopped(bool value) {
    isStopped = value;
    if (value) {
        horizontalSpeed = 0;
        horizontalAcceleration = 0;
    }
}

void SwipeManager::Awake() {
    inverseScreenDpi = 1.0f / world().GetSystem<engine::Screen>().dpi();
}

float SwipeManager::SmoothToZero(float speed, float& velocity, float smoothTime, float deltaTime) {
    float s = std::max(0.0001f, smoothTime);
    float omega = 2.0f / s;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = speed - 0.0f;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = (change + temp) * e;
    // A change of sign means overshoot; dropping the velocity too keeps the speed at rest.
    if ((speed < 0 && result > 0) || (speed >= 0 && result <= 0)) {
        result = 0;
        velocity = 0;
    }
    return result;
}

void SwipeManager::Update() {
    const engine::Input& input = world().GetSystem<engine::Input>();
    if (input.touchCount() > 0) {
        engine::Touch touch = input.GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            horizontalSpeed = touch.deltaPosition.x * multiplier * inverseScreenDpi;
        }
    }
    horizontalSpeed = SmoothToZero(horizontalSpeed, horizontalAcceleration, smoothTime,
                                   world().time().deltaTime());
}
