// Fuzz target: real_to_text over every 80-bit pattern (unnormals, pseudo-
// denormals and pseudo-specials included), both kinds, any width and any
// decimals, run under the control word the programs run with, so that an
// invalid operation, a zero divide or an overflow traps.
//
// Input layout: bytes 0-7 the mantissa, 8-9 sign and exponent, byte 10 the
// kind (bit 0) and how to read width (bits 1-2) and decimals (bits 3-4),
// bytes 11-14 width, 15-18 decimals. Missing bytes are 0.
//
// Each text must be at most 255 characters, fill the field it was given
// (never cut), be shaped as its form says, carry the sign bit, and read
// back as the value within the digits it shows.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "program.h"
#include "real_text_check.h"
#include "real_text.h"

namespace {

struct Call {
    uint64_t mantissa = 0;
    uint16_t sign_exponent = 0;
    RealKind kind = RealKind::Double;
    int32_t width = 0;
    int32_t decimals = 0;
};

int32_t pick(int mode, const uint8_t* raw, int32_t none, int32_t small_span, int32_t small_base)
{
    int32_t word;
    std::memcpy(&word, raw, 4);
    switch (mode) {
    case 0: return none;
    case 1: return small_base + raw[0] % small_span;
    case 2: return static_cast<int16_t>(word & 0xFFFF);
    default: return word;
    }
}

Call make_call(const uint8_t* data, size_t size)
{
    uint8_t b[19] = {};
    std::memcpy(b, data, size < sizeof b ? size : sizeof b);
    Call c;
    std::memcpy(&c.mantissa, b, 8);
    std::memcpy(&c.sign_exponent, b + 8, 2);
    c.kind = (b[10] & 1) ? RealKind::Extended : RealKind::Double;
    c.width = pick((b[10] >> 1) & 3, b + 11, no_width, 40, -4);
    c.decimals = pick((b[10] >> 3) & 3, b + 15, -1, 24, 0);
    return c;
}

long double from_bits(uint16_t sign_exponent, uint64_t mantissa)
{
    long double v = 0;
    std::memcpy(&v, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &sign_exponent, 2);
    return v;
}

// FpuAsPrograms switches to the programs' control words and back.
struct FpuAsPrograms {
    uint16_t x87 = 0;
    uint32_t sse = 0;
    FpuAsPrograms()
    {
        asm volatile("fnstcw %0" : "=m"(x87));
        asm volatile("stmxcsr %0" : "=m"(sse));
        reset_fpu();
    }
    ~FpuAsPrograms()
    {
        asm volatile("fnclex\n\tfldcw %0" : : "m"(x87));
        asm volatile("ldmxcsr %0" : : "m"(sse));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Call c = make_call(data, size);
    ShortString text;
    {
        FpuAsPrograms fpu;
        text = real_to_text(from_bits(c.sign_exponent, c.mantissa), c.kind, c.width, c.decimals);
    }
    RealCall call{c.mantissa, c.sign_exponent, c.kind == RealKind::Extended, c.width, c.decimals};
    const char* fault = real_text_fault(call, text.view());
    if (fault != nullptr) {
        std::fprintf(stderr, "real_to_text(mantissa %016llx, exponent %04x, %s, width %d, decimals %d) = \"%.*s\": %s\n",
                     static_cast<unsigned long long>(c.mantissa), c.sign_exponent,
                     c.kind == RealKind::Extended ? "Extended" : "Double", c.width, c.decimals,
                     static_cast<int>(text.length), text.bytes, fault);
        std::abort();
    }
    return 0;
}
