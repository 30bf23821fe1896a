// The wall clock of the speed test: seconds since local midnight with a
// resolution of 0.01 s, and the text of an elapsed time.
//
// Contracts:
// - A reading lies in 0..86399.99; the difference of two readings is used
//   as it is, with no correction for midnight or clock changes, so a run
//   across midnight shows a negative time.
// - The time source is a parameter so that a test can pass fixed readings;
//   the program passes the platform's local time of day.
#pragma once
#include <cstdint>

#include "platform.h"
#include "real_text.h"
#include "short_string.h"

using TimeSource = platform::TimeOfDay (*)();

// get_time reads the local time of day from `source`; hundredths are the
// milliseconds divided by 10, rounded down.
void get_time(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths,
              TimeSource source = platform::local_time);

// clock_seconds: the time of day in seconds, summed in extended precision
// and rounded once to a double.
double clock_seconds(TimeSource source = platform::local_time);

// The elapsed time is shown in the extended format with 2 decimals.
constexpr int32_t time_decimals = 2;
constexpr RealKind time_kind = RealKind::Extended;

// elapsed_seconds: end_time - start_time in extended precision.
long double elapsed_seconds(double start_time, double end_time);

// time_text: the elapsed time as the program writes it, e.g. "0.13".
ShortString time_text(double start_time, double end_time);
