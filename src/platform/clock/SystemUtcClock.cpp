/*
 * Reads the system clock, cut down to UtcTime's whole microseconds.
 */
#include "platform/clock/SystemUtcClock.hpp"

namespace eng {

UtcTime SystemUtcClock::now() const {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace eng
