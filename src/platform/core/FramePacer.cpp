#include "platform/core/FramePacer.hpp"

#include "platform/core/Log.hpp"

namespace eng {
namespace {

// This many frames in a row under half a step: the refresh does not wait.
constexpr int kFastFrames = 30;
// Further behind than this (a stall, a debugger), the schedule starts afresh
// rather than racing to catch up.
constexpr int kMaxBehindSteps = 4;

}  // namespace

FramePacer::FramePacer(double framesPerSecond, bool vsync)
    : step_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))),
      vsync_(vsync) {}

FramePacer::Clock::time_point FramePacer::next(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        due_ = now + step_;
        return vsync_ ? now : due_;
    }
    if (vsync_) {
        fast_ = now - last_ < step_ / 2 ? fast_ + 1 : 0;
        last_ = now;
        if (fast_ < kFastFrames) return now;
        vsync_ = false;
        due_ = now;
        Log::line("Showing a frame does not wait for the display's refresh; pacing the frames");
    }
    last_ = now;
    due_ += step_;
    if (now - due_ > step_ * kMaxBehindSteps) due_ = now;
    return due_;
}

}  // namespace eng
