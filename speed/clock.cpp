/*
 * Turns a time-of-day reading into seconds as a double, and the difference of two such values into
 * text.
 */
#include "clock.h"

void get_time(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths,
              TimeSource source)
{
    platform::TimeOfDay now = source();
    hour = now.hour;
    minute = now.minute;
    second = now.second;
    hundredths = static_cast<uint16_t>(now.millisecond / 10);
}

double clock_seconds(TimeSource source)
{
    uint16_t hour, minute, second, hundredths;
    get_time(hour, minute, second, hundredths, source);
    // The uint16_t operands are promoted to int, so the largest sum, 23 * 3600 + 59 * 60 = 86340,
    // does not wrap at 16 bits.
    long double seconds = static_cast<long double>(hour * 3600 + minute * 60);
    seconds += second;
    seconds += static_cast<long double>(hundredths) / 100.0L;
    return static_cast<double>(seconds);
}

long double elapsed_seconds(double start_time, double end_time)
{
    return static_cast<long double>(end_time) - static_cast<long double>(start_time);
}

ShortString time_text(double start_time, double end_time)
{
    return real_to_text(elapsed_seconds(start_time, end_time), time_kind, 0, time_decimals);
}
