/*
 * Pins down the text form of UTC times and the two clocks that supply them. Expected times are
 * built by at() from calendar fields, then compared with what format and parse give. Format
 * accepts any time and clamps what four digits cannot hold, while parse accepts one exact form and
 * returns an empty optional for the rest. The manual clock is checked against exact values, the
 * system clock against readings taken around it.
 */
#include <gtest/gtest.h>

#include "platform/clock/ManualUtcClock.hpp"
#include "platform/clock/SortableTime.hpp"
#include "platform/clock/SystemUtcClock.hpp"

namespace {

using namespace std::chrono;
using eng::SortableTime;
using eng::UtcTime;

// Adds the time of day to the date as plain durations and checks no field. The year may lie
// outside 1 to 9999, which the clamping cases need.
UtcTime at(int y, unsigned mo, unsigned d, int h, int mi, int s, int us = 0) {
    return UtcTime{sys_days{year{y} / month{mo} / day{d}}} + hours{h} + minutes{mi} + seconds{s} + microseconds{us};
}

// The fraction is rounded down, not towards zero. The 1969 case lies 0.75 s before the epoch;
// cutting towards zero would give 1970-01-01 00:00:00Z.
TEST(SortableTime, FormatsWholeSecondsDroppingTheFraction) {
    struct Case {
        UtcTime t;
        const char* text;
    } cases[] = {
        {at(2024, 3, 15, 9, 41, 7), "2024-03-15 09:41:07Z"},
        {at(2024, 3, 15, 9, 41, 7, 999999), "2024-03-15 09:41:07Z"},
        {at(2024, 2, 29, 23, 59, 59, 500000), "2024-02-29 23:59:59Z"},
        {at(1969, 12, 31, 23, 59, 59, 250000), "1969-12-31 23:59:59Z"},  // before 1970: towards the past
        {at(1, 1, 1, 0, 0, 0), "0001-01-01 00:00:00Z"},
        {at(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59Z"},
        {at(-5, 6, 1, 0, 0, 0), "0001-01-01 00:00:00Z"},  // no four-digit form: clamped
        {at(12000, 1, 1, 0, 0, 0), "9999-12-31 23:59:59Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(SortableTime::format(c.t), c.text);
}

TEST(SortableTime, ParsesExactlyTheSortableForm) {
    // Parse returns an optional; an empty one equals no time, so a refused text fails these checks
    // too.
    EXPECT_EQ(SortableTime::parse("2024-03-14 23:59:00Z"), at(2024, 3, 14, 23, 59, 0));
    EXPECT_EQ(SortableTime::parse("2000-02-29 00:00:00Z"), at(2000, 2, 29, 0, 0, 0));
    EXPECT_EQ(SortableTime::parse("9999-12-31 23:59:59Z"), at(9999, 12, 31, 23, 59, 59));
    // Whole seconds only, since format drops the fraction and the round trip would lose it.
    const auto t = at(2031, 7, 4, 18, 5, 33);
    EXPECT_EQ(SortableTime::parse(SortableTime::format(t)), t);
}

TEST(SortableTime, RejectsAnythingElse) {
    const char* bad[] = {
        "",
        "2024-03-14 23:59:00",    // no Z
        "2024-03-14T23:59:00Z",   // ISO separator
        "2024-03-14 23:59:00z",
        "2024-3-14 23:59:00Z",
        "2024-03-14 23:59:00.5Z",
        " 2024-03-14 23:59:00Z",
        "2024-03-14 23:59:00Z ",
        "2023-02-29 12:00:00Z",   // not a leap year
        "2024-13-01 00:00:00Z",
        "2024-00-10 00:00:00Z",
        "2024-04-31 00:00:00Z",
        "2024-01-01 24:00:00Z",
        "2024-01-01 00:60:00Z",
        "2024-01-01 00:00:60Z",   // no leap seconds in this form
        "0000-01-01 00:00:00Z",
        "2024-01-01 0a:00:00Z",
        "+024-01-01 00:00:00Z",
        "2024-01-01 -1:00:00Z",
    };
    for (const char* text : bad) EXPECT_FALSE(SortableTime::parse(text).has_value()) << text;
}

TEST(UtcClock, ManualClockMovesOnlyWhenTold) {
    eng::ManualUtcClock clock(at(2024, 1, 1, 0, 0, 0));
    // Reads through the base class see the changes made on the manual clock itself.
    const eng::UtcClock& c = clock;
    EXPECT_EQ(c.now(), at(2024, 1, 1, 0, 0, 0));
    clock.advance(hours{25} + microseconds{7});
    // 25 hours carry into the next day at 01:00, and the 7 microseconds are kept.
    EXPECT_EQ(c.now(), at(2024, 1, 2, 1, 0, 0, 7));
    clock.set(at(2030, 5, 5, 5, 5, 5));
    EXPECT_EQ(c.now(), at(2030, 5, 5, 5, 5, 5));
}

TEST(UtcClock, SystemClockIsTheCurrentTime) {
    eng::SystemUtcClock clock;
    // Both bounds are cut to whole microseconds. A finer first bound could lie above a reading
    // taken later within the same microsecond.
    const auto before = time_point_cast<microseconds>(system_clock::now());
    const auto now = clock.now();
    const auto after = time_point_cast<microseconds>(system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
