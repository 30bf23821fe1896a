// Helpers shared by the real-text tests: short names for the kinds, the
// text as a std::string, values from their bit patterns, and armed traps.
#pragma once
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <string>

#include "real_text.h"

namespace real_text_test {

constexpr RealKind D = RealKind::Double;
constexpr RealKind E = RealKind::Extended;

inline std::string text(long double v, RealKind kind, int32_t width, int32_t decimals)
{
    return std::string(real_to_text(v, kind, width, decimals).view());
}

inline long double from_bits(uint16_t sign_exponent, uint64_t mantissa)
{
    long double v = 0;
    std::memcpy(&v, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &sign_exponent, 2);
    return v;
}

// Unmasked arms the invalid, zero-divide and overflow traps, as the programs
// run; a trap kills the test.
struct Unmasked {
    Unmasked()
    {
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    }
    ~Unmasked() { fedisableexcept(FE_ALL_EXCEPT); }
};

}  // namespace real_text_test
