// real_to_text builds the text of a real digit by digit in 80-bit arithmetic,
// every operation rounded to nearest and done in a fixed order, so that one
// value always gives one text whatever the compiler would have preferred.
//
// The working text starts as " 0": a blank that becomes the sign, and a spare
// zero that takes a carry out of the first digit. It holds at most 255 bytes;
// leading zeros of a tiny value that would pass that are cut later anyway.
//
// The programs run with the invalid, zero-divide and overflow traps armed.
// Specials are settled by their bits before any arithmetic, every finite
// pattern is put into a form the FPU accepts, the quotient chain only
// divides, and only single digits become integers, so no step can trap.
#include "real_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "int_text.h"

namespace {

// ExtendedBits: the x87 extended format as it lies in memory.
struct ExtendedBits {
    uint64_t mantissa;       // the integer bit is explicit, at the top
    uint16_t sign_exponent;  // sign bit, then the 15-bit biased exponent
    uint16_t unused[3];
};
static_assert(sizeof(ExtendedBits) == sizeof(long double));

constexpr uint16_t sign_bit = 0x8000;
constexpr uint16_t exponent_ones = 0x7FFF;
constexpr uint64_t integer_bit = uint64_t{1} << 63;

// The bits are copied, not cast: the kit also builds under C++17, where
// std::bit_cast is missing.
long double from_bits(uint16_t sign_exponent, uint64_t mantissa)
{
    ExtendedBits bits{mantissa, sign_exponent, {}};
    long double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

ExtendedBits bits_of(long double v)
{
    ExtendedBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// Format: what a kind shows. The margin absorbs the rounding of the quotient
// chain; it is given by its bits so that every build compares against the
// same number.
struct Format {
    int32_t default_width, minimum_width;
    int32_t exponent_field;  // "E", the sign, and at least exponent_field - 2 digits
    int32_t digits;          // significant digits computed
    uint16_t margin_exponent;
    uint64_t margin_mantissa;
};

constexpr Format double_format{23, 9, 5, 16, 0x3FCD, 0x901D7CF73AB0ACCA};
constexpr Format extended_format{25, 10, 6, 17, 0x3FC9, 0xE69594BEC44DE13E};

const Format& format_of(RealKind kind) { return kind == RealKind::Extended ? extended_format : double_format; }

long double margin_of(const Format& f) { return from_bits(f.margin_exponent, f.margin_mantissa); }

long double frac(long double x) { return x - std::trunc(x); }

// magnitude gives |v| of a finite pattern in the form the FPU computes with.
// Unnormals and pseudo-denormals, which the FPU refuses as invalid operands,
// stand for values it can hold exactly: shift the mantissa up while the
// exponent allows; what is still unnormal at the lowest exponent is a denormal.
long double magnitude(ExtendedBits b)
{
    int exponent = std::max(b.sign_exponent & exponent_ones, 1);
    uint64_t m = b.mantissa;
    if (m == 0)
        return 0;
    for (; (m & integer_bit) == 0 && exponent > 1; --exponent)
        m <<= 1;
    if ((m & integer_bit) == 0)
        exponent = 0;
    return from_bits(static_cast<uint16_t>(exponent), m);
}

// insert_chars puts count copies of c before index at; bytes pushed past the
// capacity fall off the end.
void insert_chars(ShortString& s, int at, char c, int count)
{
    at = std::min<int>(at, s.length);
    int room = ShortString::capacity - at;
    count = std::min(count, room);
    int kept = std::min(s.length - at, room - count);
    std::memmove(s.bytes + at + count, s.bytes + at, static_cast<size_t>(kept));
    std::memset(s.bytes + at, c, static_cast<size_t>(count));
    s.length = static_cast<uint8_t>(at + count + kept);
}

void erase_at(ShortString& s, int at)
{
    std::memmove(s.bytes + at, s.bytes + at + 1, static_cast<size_t>(s.length - at - 1));
    --s.length;
}

// carry_into adds one to the digit at index at, rippling left through nines.
// The spare zero at index 1 always takes the carry; the sign is never touched.
void carry_into(ShortString& s, int at)
{
    for (; at >= 1 && s.bytes[at] == '9'; --at)
        s.bytes[at] = '0';
    if (at >= 1)
        ++s.bytes[at];
}

// append_digit appends '0' + digit; a digit of ten becomes '0' and a carry.
void append_digit(ShortString& s, int digit)
{
    bool carry = digit > 9;
    s.push_back(static_cast<char>('0' + (carry ? digit - 10 : digit)));
    if (carry)
        carry_into(s, s.length - 2);
}

struct Work {
    const Format& format;
    long double margin;
    long double x;      // |v|, later the fraction still to show
    int32_t precision;  // digits still to compute
    int32_t decimals;   // negative: none given
    int32_t exponent;
    ShortString text;
};

// integer_digits writes the leading digits of int(x) from the chain
// q(0) = x, q(k) = q(k - 1) / 10, kept while above 1 - margin. Only the top
// digits are shown, so a ring of the last quotients suffices even for 4933 of
// them. Returns whether any digit was written.
bool integer_digits(Work& w)
{
    constexpr int ring = 32;  // more than the 17 digits plus the one looked at
    long double q[ring];
    int n = 0;
    for (long double v = w.x; v > 1 - w.margin; v = v / 10)
        q[n++ % ring] = v;
    if (n == 0)
        return false;
    w.exponent = n - 1;
    long double t = 0;
    int k = n - 1;
    for (; k >= 0 && w.precision > 0; --k) {
        long double v = q[k % ring];
        append_digit(w.text, static_cast<int>(v - t));
        --w.precision;
        t = std::trunc(v) * 10;
    }
    if (k >= 0 && static_cast<long double>(static_cast<int>(q[k % ring] - t)) > 5 - w.margin)
        carry_into(w.text, w.text.length - 1);
    return true;
}

// scale_up brings a value below one up to the first significant digit; with
// decimals given, each place moved costs one of them.
void scale_up(Work& w)
{
    const long double tenth = from_bits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
    while (w.x < tenth - w.margin) {
        w.x = w.x * 10;
        --w.exponent;
        if (w.decimals >= 0)
            --w.precision;
    }
    --w.exponent;
}

// fraction_digits rounds by adding half a unit of the last digit (0.5 divided
// down, so a hair below the exact half) and writes the remaining digits.
void fraction_digits(Work& w)
{
    long double half = 0.5L;
    for (int32_t i = 0; i < w.precision; ++i)
        half = half / 10;
    if (w.x >= half)
        w.x = w.x + half;
    if (std::trunc(w.x) == 1) {
        carry_into(w.text, w.text.length - 1);
        w.x = frac(w.x);
    }
    for (int32_t i = 0; i < w.precision; ++i) {
        w.x = w.x > 1 - w.margin ? frac(w.x) * 10 : w.x * 10;
        append_digit(w.text, static_cast<int>(w.x));
    }
}

void scientific_form(Work& w)
{
    insert_chars(w.text, 2, '.', 1);
    w.text.push_back('E');
    w.text.push_back(w.exponent < 0 ? '-' : '+');
    ShortString digits = int_to_text(w.exponent < 0 ? -w.exponent : w.exponent);
    for (int i = digits.length; i < w.format.exponent_field - 2; ++i)
        w.text.push_back('0');
    w.text.append(digits.view());
}

// fixed_form places the point; d is the 1-based place of the point when the
// exponent is 0. Missing places are filled with zeros, then the decimals cut.
void fixed_form(Work& w, bool negative)
{
    ShortString& s = w.text;
    if (!negative)
        erase_at(s, 0);
    int32_t d = negative ? 3 : 2;
    int32_t point = d - 1;
    if (w.exponent >= 0) {
        if (s.length < d + w.exponent + w.decimals - 1)
            while (s.length < d + w.exponent + w.decimals)
                s.push_back('0');
        point = d + w.exponent - 1;
    } else {
        insert_chars(s, d - 2, '0', -w.exponent);
    }
    insert_chars(s, point, '.', 1);
    int32_t end = w.decimals > 0 ? point + 1 + w.decimals : point;
    while (s.length < end)
        s.push_back('0');
    s.length = static_cast<uint8_t>(end);
}

// finite_text formats a finite value; width may be widened to the minimum
// when no decimals are given, and then governs the digits computed.
ShortString finite_text(ExtendedBits bits, const Format& format, int32_t& width, int32_t decimals)
{
    bool negative = (bits.sign_exponent & sign_bit) != 0;
    Work w{format, margin_of(format), magnitude(bits), format.digits, std::min(decimals, format.digits), 0, {}};
    if (decimals < 0) {
        if (0 <= width && width < format.minimum_width)
            width = format.minimum_width;
        if (0 < width && width < format.default_width)
            w.precision = width - format.exponent_field - 2;
    }
    w.text.append(" 0");
    bool integer_part = integer_digits(w);
    if (w.x > 1 - w.margin)
        w.x = frac(w.x);
    if (w.decimals >= 0 && w.precision > w.decimals)
        w.precision = w.decimals;
    if (!integer_part && w.x != 0)
        scale_up(w);
    if (w.precision >= 0)
        fraction_digits(w);
    if (w.text.bytes[1] == '0')
        erase_at(w.text, 1);
    else
        ++w.exponent;  // a carry reached the spare zero
    if (negative)
        w.text.bytes[0] = '-';
    if (w.decimals < 0 || w.exponent > 35)
        scientific_form(w);
    else
        fixed_form(w, negative);
    return w.text;
}

}  // namespace

// rounding_margin: the kind's margin, for tests that pin its bits.
long double rounding_margin(RealKind kind) { return margin_of(format_of(kind)); }

ShortString real_to_text(long double v, RealKind kind, int32_t width, int32_t decimals)
{
    const Format& format = format_of(kind);
    if (width == no_width)
        width = format.default_width;
    ExtendedBits bits = bits_of(v);
    ShortString text;
    if ((bits.sign_exponent & exponent_ones) == exponent_ones) {
        bool nan = (bits.mantissa & ~integer_bit) != 0;
        text.append(nan ? "NaN" : (bits.sign_exponent & sign_bit) ? "-Inf" : "Inf");
    } else {
        text = finite_text(bits, format, width, decimals);
    }
    int32_t target = std::min<int32_t>(width, ShortString::capacity);
    if (text.length < target)
        insert_chars(text, 0, ' ', target - text.length);
    return text;
}

void write_real(TextFile& f, long double v, int32_t width, int32_t decimals, RealKind kind)
{
    if (pending_io_error != 0)
        return;  // nothing is even formatted while an error waits
    write_field(f, real_to_text(v, kind, width, decimals).view(), width);
}
