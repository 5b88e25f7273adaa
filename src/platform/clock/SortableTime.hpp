#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/UtcClock.hpp"

namespace eng {

// The universal sortable text form of a UTC time, "yyyy-MM-dd HH:mm:ssZ":
// four-digit year, 24-hour clock, whole seconds, a literal Z.
class SortableTime {
public:
    // Drops the fraction of a second (towards the past). Times outside the years
    // 1 to 9999 have no four-digit form and are clamped to that range.
    static std::string format(UtcTime t);

    // Accepts exactly the form above with a real calendar date; anything else
    // (other lengths, separators, out-of-range fields) gives nullopt.
    static std::optional<UtcTime> parse(std::string_view text);
};

}  // namespace eng
