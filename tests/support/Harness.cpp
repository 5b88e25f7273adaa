/*
 * Builds a headless engine from a seed, loads scenes into it at once, and makes every wait a run
 * of frame() calls.
 */
#include "support/Harness.hpp"

namespace vtest {

Harness::Harness(uint64_t seed, double frameDelta) : frameDelta_(frameDelta) {
    eng::Log::setEcho(false);
    eng::EngineConfig cfg;
    cfg.seed = seed;
    cfg.headless = true;
    engine_ = std::make_unique<eng::Engine>(cfg);
}

Harness::~Harness() = default;

void Harness::buildScene(std::function<void(eng::Engine&)> builder, int index, const std::string& name) {
    engine_->registerScene(index, name, std::move(builder));
    engine_->loadSceneNow(index);
}

void Harness::seconds(double seconds) {
    // Count frames instead of summing deltas, so rounding never adds a frame.
    auto n = static_cast<long>(seconds / frameDelta_ + 0.5);
    // At 1/60 s a frame, 0.5 s runs 30 frames; less than half a frame runs none.
    for (long i = 0; i < n; ++i) frame();
}

bool Harness::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        frame();
    }
    // Checked once more so that a condition met by the last allowed frame still counts.
    return pred();
}

}  // namespace vtest
