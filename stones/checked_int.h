// Signed 32-bit arithmetic that never wraps. The input is not validated, so
// an end, a square or a sum of gains can leave the range; a checker must not
// judge on a wrapped number, so the first result that does not fit stops the
// run with run-time error 215 (integer overflow).
#pragma once
#include <cstdint>

#include "program.h"

constexpr uint16_t integer_overflow_error = 215;

inline int32_t add_or_stop(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        run_error(integer_overflow_error);
    return r;
}

inline int32_t sub_or_stop(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        run_error(integer_overflow_error);
    return r;
}

inline int32_t mul_or_stop(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        run_error(integer_overflow_error);
    return r;
}
