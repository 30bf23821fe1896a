// Integer tokens and the decimal text of integers.
#pragma once
#include <cstdint>
#include <string_view>
#include "short_string.h"

// convert_token reads a whole token: optional "+" or "-", optional base
// prefix ("$" 16, "&" 8, "%" 2), one or more digits of the base. Base 10 is
// limited to 2147483647 (2147483648 after "-"); other bases to FFFFFFFF,
// taken as a 32-bit pattern. Returns false, leaving value alone, for
// anything else.
bool convert_token(std::string_view token, int32_t& value);

// int_to_text: "-" for a negative value, then the digits without leading zeros.
ShortString int_to_text(int32_t v);
