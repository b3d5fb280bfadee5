#pragma once
// The world's clocks. Game time is real time scaled by the time scale (and capped per frame);
// real time is never scaled. Physics steps run on game time, 0.02 s each.
#include <cstdint>

namespace engine {

class Time {
  public:
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Game time, in seconds.
    double time() const { return time_; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    // Real time, in seconds.
    double realtimeSinceStartup() const { return realTime_; }
    double realtimeSinceLevelLoad() const { return realTime_ - levelLoadRealTime_; }

    // Scaled and real length of the current frame.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Longest game time one frame may advance; more is dropped (a huge lag is not caught up).
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

  private:
    friend class World;
    float timeScale_ = 1.0f;
    double time_ = 0;
    double realTime_ = 0;
    double levelLoadTime_ = 0;
    double levelLoadRealTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
