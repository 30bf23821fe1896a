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

// from_bits builds the pattern at run time. Folded into a constant, the
// bytes of an encoding the FPU does not support (an unnormal, a pseudo-zero)
// may reach the program as a NaN of the compiler's choosing (clang does so),
// and the formatter would never see the pattern under test.
inline long double from_bits(uint16_t sign_exponent, uint64_t mantissa)
{
    volatile uint64_t opaque_mantissa = mantissa;
    volatile uint16_t opaque_sign_exponent = sign_exponent;
    uint64_t m = opaque_mantissa;
    uint16_t se = opaque_sign_exponent;
    long double v = 0;
    std::memcpy(&v, &m, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &se, 2);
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
