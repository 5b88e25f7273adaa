#pragma once

#include "platform/clock/UtcClock.hpp"

namespace eng {

// A clock that moves only when told to (tests, headless runs).
class ManualUtcClock : public UtcClock {
public:
    explicit ManualUtcClock(UtcTime start = UtcTime{}) : now_(start) {}

    UtcTime now() const override { return now_; }
    void set(UtcTime t) { now_ = t; }
    void advance(std::chrono::microseconds d);

private:
    UtcTime now_;
};

}  // namespace eng
