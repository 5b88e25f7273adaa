#pragma once

#include "platform/clock/UtcClock.hpp"

namespace eng {

// The device's own clock.
class SystemUtcClock : public UtcClock {
public:
    UtcTime now() const override;
};

}  // namespace eng
