/*
 * Writes UTC times as fixed-width text and reads that same form back. Fields run from year to
 * second and are padded with zeros, so comparing two strings as text orders them by time.
 * Fractions of a second are dropped in writing, so a round trip returns the whole second.
 */
#include "platform/clock/SortableTime.hpp"

#include <cstdio>

namespace eng {
namespace {

using namespace std::chrono;

constexpr sys_days kFirstDay = sys_days{year{1} / January / 1};
constexpr sys_days kLastDay = sys_days{year{9999} / December / 31};

// The range must lie inside s, which parse ensures by checking the length first. On failure out is
// left alone.
bool digits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::string SortableTime::format(UtcTime t) {
    // floor goes to the earlier second also before 1970, where plain truncation would go to the
    // later one.
    auto secs = floor<seconds>(t);
    const auto first = time_point_cast<seconds>(kFirstDay);
    const auto last = time_point_cast<seconds>(kLastDay) + hours{23} + minutes{59} + seconds{59};
    // Clamping keeps the year within four digits, on which the fixed width and the sorting depend.
    if (secs < first) secs = first;
    if (secs > last) secs = last;
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::optional<UtcTime> SortableTime::parse(std::string_view s) {
    // yyyy-MM-dd HH:mm:ssZ
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
        s[16] != ':' || s[19] != 'Z') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, se;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) ||
        !digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, se)) {
        return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not. A leap
    // second written as 60 is refused.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return UtcTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{se};
}

}  // namespace eng
