#include <gtest/gtest.h>

#include "platform/core/FramePacer.hpp"

namespace {

using eng::FramePacer;
using ms = std::chrono::milliseconds;

// Frames are due on a fixed schedule: a late wake-up does not push the next
// frame back, so the rate holds at 60 and not a little under.
TEST(FramePacer, KeepsToItsScheduleThroughLateWakeUps) {
    FramePacer pacer(50.0, false);  // a step of 20 ms
    const FramePacer::Clock::time_point t0{};
    EXPECT_EQ(pacer.next(t0), t0 + ms(20));
    // Woken 3 ms late, with 1 ms of work: the next frame is still due at 40 ms.
    EXPECT_EQ(pacer.next(t0 + ms(24)), t0 + ms(40));
    // A frame that overran its slot starts the next one at once, and the one
    // after that is back on the schedule.
    EXPECT_EQ(pacer.next(t0 + ms(65)), t0 + ms(60));
    EXPECT_EQ(pacer.next(t0 + ms(66)), t0 + ms(80));
    // Far behind (a stall): the schedule starts again from now.
    EXPECT_EQ(pacer.next(t0 + ms(500)), t0 + ms(500));
    EXPECT_EQ(pacer.next(t0 + ms(501)), t0 + ms(520));
}

TEST(FramePacer, WaitsForNothingWhileTheDisplaysRefreshHoldsTheRate) {
    FramePacer pacer(50.0, true);
    FramePacer::Clock::time_point t{};
    for (int i = 0; i < 100; ++i, t += ms(20)) EXPECT_EQ(pacer.next(t), t);
    EXPECT_FALSE(pacer.pacing());
    // The refresh stops waiting (frames come every 1 ms): after a run of those
    // the pacer keeps the rate itself.
    int frames = 0;
    FramePacer::Clock::time_point due;
    while (!pacer.pacing() && frames < 100) {
        t += ms(1);
        due = pacer.next(t);
        ++frames;
    }
    ASSERT_TRUE(pacer.pacing());
    EXPECT_LE(frames, 31);
    EXPECT_EQ(due, t + ms(20));
    EXPECT_EQ(pacer.next(t + ms(21)), t + ms(40));
}

}  // namespace
