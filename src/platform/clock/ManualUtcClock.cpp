/*
 * Moves the held time by d, backwards when d is negative.
 */
#include "platform/clock/ManualUtcClock.hpp"

namespace eng {

void ManualUtcClock::advance(std::chrono::microseconds d) { now_ += d; }

}  // namespace eng
