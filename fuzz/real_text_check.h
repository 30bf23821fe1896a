// real_text_fault: what is wrong with `text` as the text of one call of
// real_to_text, or null when nothing is. It is worked out from the call
// alone, by the rules for fields, forms and digits, without formatting the
// value a second time:
// - at most 255 characters; at least the field (the width, or the kind's
//   default when none is given, raised to the minimum width when no
//   decimals are given), and no fill beyond it;
// - "Inf", "-Inf" or "NaN" for an all-ones exponent;
// - otherwise the sign bit shown as "-"; the scientific form (a blank or
//   "-", one digit, ".", the rest of the digits, "E", a sign and at least
//   3 or 4 exponent digits) when no decimals are given or past 36 integer
//   digits, else the fixed form with exactly the decimals asked for (at
//   most the kind's digits);
// - the digits read back as the pattern's value, within one unit of the
//   last significant digit computed, two when digits are cut short of the
//   integer part (rounded once by the next digit and again by the fraction),
//   and one of the last decimal shown.
#pragma once
#include <cstdint>
#include <string_view>

struct RealCall {
    uint64_t mantissa;
    uint16_t sign_exponent;
    bool extended;
    int32_t width;
    int32_t decimals;
};

const char* real_text_fault(const RealCall& call, std::string_view text);
