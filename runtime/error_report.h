// The run-time error report: the stop's number and address, then the
// return addresses found by walking the saved frame chain.
#pragma once
#include <cstdint>
#include "short_string.h"

// hex_str: the lowest n hexadecimal digits of value, upper case, most
// significant first.
ShortString hex_str(uint64_t value, int n);

// write_report writes the report for error_code, error_address and
// error_frame to std_report, each line reaching the OS at its end.
void write_report();
