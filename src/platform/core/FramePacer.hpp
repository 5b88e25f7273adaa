#pragma once

#include <chrono>

namespace eng {

// Keeps a windowed main loop to a steady rate by deadlines: each frame is due
// one step after the one before, so a late wake-up is made up by the next
// wait instead of slowing every frame. Where showing a frame already waits
// for the display's refresh (vsync), it waits for nothing; if that refresh
// turns out not to hold the rate (frames come far faster than the step), it
// paces after all.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer(double framesPerSecond, bool vsync);

    // After a frame, with the time now: the moment to start the next frame
    // (`now` or earlier: start at once).
    Clock::time_point next(Clock::time_point now);

    bool pacing() const { return !vsync_; }

private:
    Clock::duration step_;
    bool vsync_;
    bool started_ = false;
    Clock::time_point due_{};
    Clock::time_point last_{};
    int fast_ = 0;  // frames in a row that came in under half a step
};

}  // namespace eng
