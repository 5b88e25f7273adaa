/*
 * Gives game code the frame's clocks to read, with the time scale as the one value it may set; the
 * other fields are open only to Engine, a friend, and the inFixedStep_ flag decides which clock
 * time() and deltaTime() return.
 */
#pragma once

#include <cstdint>

namespace eng {

// Scaled and real clocks. Inside a physics step, deltaTime() is the step.
class Time {
public:
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float deltaTime() const { return inFixedStep_ ? fixedDelta_ : delta_; }
    double unscaledTime() const { return realTime_; }
    float unscaledDeltaTime() const { return realDelta_; }
    float timeScale() const { return timeScale_; }
    // A negative scale is stored as 0; there is no upper limit.
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDelta_; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }
    float maximumDeltaTime() const { return maxDelta_; }

private:
    friend class Engine;
    double time_ = 0;
    double fixedTime_ = 0;
    double realTime_ = 0;
    double accumulator_ = 0;
    float delta_ = 0;
    float realDelta_ = 0;
    float timeScale_ = 1;
    float fixedDelta_ = 0.02f;
    float maxDelta_ = 1.0f / 3.0f;
    uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace eng
