#pragma once

#include <string>

#include "platform/clock/UtcClock.hpp"

namespace vastyn {

// Timestamps of the rewarded-ad counters, kept as text in GameData.
class Utils {
public:
    // Stores `value` (whole seconds, universal sortable form) under `key` and
    // writes the counters file.
    static void SetDateTime(const std::string& key, eng::UtcTime value);
    // The time stored under `key`; `defaultValue` when there is none or the
    // stored text is not a valid timestamp.
    static eng::UtcTime GetDateTime(const std::string& key, eng::UtcTime defaultValue);
};

}  // namespace vastyn
