#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.hpp"

namespace vtest {

// A headless engine on a manual clock: build a scene in a few lines, step
// frames with a fixed delta, change the time scale, read the log.
class Harness {
public:
    explicit Harness(uint64_t seed = 1, double frameDelta = 1.0 / 60.0);
    ~Harness();

    eng::Engine& engine() { return *engine_; }
    eng::Engine* operator->() { return engine_.get(); }

    // Registers `builder` as build index `index` and loads it now (created and
    // enabled passes included).
    void buildScene(std::function<void(eng::Engine&)> builder, int index = 0,
                    const std::string& name = "Test");
    // A root object in the active scene (or under parent).
    eng::GameObject& make(const std::string& name, eng::GameObject* parent = nullptr) {
        return engine_->createObject(name, parent);
    }

    void frame() { engine_->frame(frameDelta_); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until `seconds` of real time have passed.
    void seconds(double seconds);
    // Runs frames until pred() holds or maxFrames ran; returns whether it held.
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 100000);
    void setTimeScale(float s) { engine_->time().setTimeScale(s); }
    double frameDelta() const { return frameDelta_; }
    void setFrameDelta(double d) { frameDelta_ = d; }

    eng::LogCapture& log() { return log_; }

private:
    eng::LogCapture log_;
    std::unique_ptr<eng::Engine> engine_;
    double frameDelta_;
};

}  // namespace vtest
