#pragma once

#include <chrono>

namespace eng {

// A moment in UTC. Microseconds reach far past the years 1 to 9999 that the
// sortable text form can hold, so parsing never overflows.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// The source of the current UTC time; injected so tests and fast simulation
// control the time that counters and periods see.
class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual UtcTime now() const = 0;
};

}  // namespace eng
