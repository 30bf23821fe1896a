// The clock arithmetic and the text of an elapsed time, on fixed readings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "clock.h"

namespace {

// Runs the clock functions on set readings instead of the real time. Tests store a reading in
// fixed_reading, and read_fixed hands it to the code under test as its time source. Each
// seconds_at call overwrites that shared reading but returns a plain number, so two calls can
// serve as arguments of one text call in either order.
platform::TimeOfDay fixed_reading;
platform::TimeOfDay read_fixed() { return fixed_reading; }

double seconds_at(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond)
{
    fixed_reading = {hour, minute, second, millisecond};
    return clock_seconds(read_fixed);
}

std::string text(double start_time, double end_time)
{
    // Copies the characters while the temporary that time_text returns is still alive.
    return std::string(time_text(start_time, end_time).view());
}

TEST(Clock, HundredthsAreMillisecondsRoundedDown)
{
    const uint16_t cases[][2] = {{0, 0}, {9, 0}, {10, 1}, {505, 50}, {999, 99}};
    for (const auto& c : cases) {
        fixed_reading = {13, 14, 15, c[0]};
        uint16_t hour, minute, second, hundredths;
        get_time(hour, minute, second, hundredths, read_fixed);
        EXPECT_EQ(hour, 13);
        EXPECT_EQ(minute, 14);
        EXPECT_EQ(second, 15);
        EXPECT_EQ(hundredths, c[1]) << c[0] << " ms";
    }
}

TEST(Clock, SecondsSinceMidnight)
{
    EXPECT_EQ(seconds_at(0, 0, 0, 0), 0.0);
    EXPECT_EQ(seconds_at(0, 0, 0, 9), 0.0);
    EXPECT_EQ(seconds_at(0, 0, 1, 250), 1.25);
    // 12 * 3600 + 34 * 60 + 56 = 45296, and 789 ms counts as 78 hundredths.
    EXPECT_EQ(seconds_at(12, 34, 56, 789), 45296.78);
    EXPECT_EQ(seconds_at(23, 59, 59, 999), 86399.99);
}

TEST(Clock, ReadingsInOneHundredthShowZero)
{
    EXPECT_EQ(text(seconds_at(10, 0, 0, 120), seconds_at(10, 0, 0, 129)), "0.00");
    EXPECT_EQ(text(seconds_at(23, 59, 59, 990), seconds_at(23, 59, 59, 999)), "0.00");
    EXPECT_EQ(text(seconds_at(0, 0, 0, 0), seconds_at(0, 0, 0, 0)), "0.00");
}

// No correction is made for midnight: the time shown is negative.
TEST(Clock, ARunAcrossMidnightShowsANegativeTime)
{
    EXPECT_EQ(text(seconds_at(23, 59, 59, 500), seconds_at(0, 0, 0, 700)), "-86398.80");
    EXPECT_EQ(text(seconds_at(23, 59, 59, 999), seconds_at(0, 0, 0, 0)), "-86399.99");
}

// Every elapsed time is a whole number of hundredths and shows as exactly
// that, wherever in the day the two readings fall.
TEST(Clock, ElapsedTimeShowsExactHundredths)
{
    // The sign is split off first because integer division would lose it: -5 / 100 is 0, yet -5
    // must give "-0.05".
    auto exact = [](int32_t hundredths) {
        std::string sign = hundredths < 0 ? "-" : "";
        int32_t magnitude = hundredths < 0 ? -hundredths : hundredths;
        std::string cents = std::to_string(magnitude % 100);
        return sign + std::to_string(magnitude / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
    };
    auto reading = [](int32_t hundredths) {
        // 9973 becomes 0 h, 1 min, 39 s, 737 ms. The extra 7 ms must vanish in the rounding down,
        // and at most 997 ms results.
        return seconds_at(static_cast<uint16_t>(hundredths / 360000), static_cast<uint16_t>(hundredths / 6000 % 60),
                          static_cast<uint16_t>(hundredths / 100 % 60), static_cast<uint16_t>(hundredths % 100 * 10 + 7));
    };
    const int32_t day = 8640000;
    for (int32_t start = 0; start < day; start += 9973) {
        for (int32_t span = 0; span < 400; ++span) {
            // Late starts wrap past midnight: 8636618 + 92 * 37 gives end 22, so a negative time
            // is expected.
            int32_t end = (start + span * 37) % day;
            ASSERT_EQ(text(reading(start), reading(end)), exact(end - start)) << start << " to " << end;
        }
    }
}

}  // namespace
