/*
 * Checks the text of a formatted number against the arguments of the call. real_text_fault derives
 * the field and precision, tests length and blanks, and settles infinities and NaNs by themselves.
 * Other text goes through take_apart into a Shown, which form_fault checks for layout and
 * value_fault for its digits. The first fault found is returned as a string literal, so later
 * checks may rely on earlier ones having passed.
 */
#include "real_text_check.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// exponent_field counts the 'E', the sign and the least exponent digits: 5 means three digits, 6
// means four. digits caps both the significant digits and the decimals.
struct Kind {
    int32_t default_width, minimum_width, exponent_field, digits;
};

constexpr Kind double_kind{23, 9, 5, 16};
constexpr Kind extended_kind{25, 10, 6, 17};
constexpr int32_t none_given = -32767;
constexpr uint16_t exponent_ones = 0x7FFF;
constexpr uint64_t integer_bit = uint64_t{1} << 63;

// The number shown, taken apart: [-]int[.frac][E(+|-)exp].
struct Shown {
    bool negative = false;
    std::string whole, fraction, exponent;
    bool point = false, scientific = false;
    char exponent_sign = 0;
};

// True for an empty string as well, so callers test for emptiness where digits are required.
bool all_digits(const std::string& s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

bool take_apart(std::string_view core, Shown& s)
{
    size_t at = 0;
    if (at < core.size() && core[at] == '-') {
        s.negative = true;
        ++at;
    }
    size_t e = core.find('E', at);
    std::string_view number = core.substr(at, e == std::string_view::npos ? std::string_view::npos : e - at);
    size_t dot = number.find('.');
    s.point = dot != std::string_view::npos;
    s.whole = std::string(number.substr(0, dot));
    if (s.point)
        s.fraction = std::string(number.substr(dot + 1));
    if (e != std::string_view::npos) {
        s.scientific = true;
        // Ensures that a character follows the 'E', which also keeps e + 2 within what substr
        // accepts. "1E+" gets past here and is refused for its empty exponent.
        if (e + 1 >= core.size())
            return false;
        s.exponent_sign = core[e + 1];
        s.exponent = std::string(core.substr(e + 2));
        if ((s.exponent_sign != '+' && s.exponent_sign != '-') || s.exponent.empty() || !all_digits(s.exponent))
            return false;
    }
    return !s.whole.empty() && all_digits(s.whole) && all_digits(s.fraction);
}

// magnitude: mantissa * 2^(exponent - bias - 63), the lowest exponent
// standing for 1 as the format has it; exact for every finite pattern.
long double magnitude(const RealCall& c)
{
    // The sign bit is masked off, since signs are compared separately. Mantissa 2^63 with exponent
    // 16383 gives 1.
    int exponent = std::max(c.sign_exponent & exponent_ones, 1);
    return std::ldexp(static_cast<long double>(c.mantissa), exponent - 16383 - 63);
}

// times_ten_to scales in two steps, so that neither power leaves the range.
long double times_ten_to(long double v, int n)
{
    // A tiny value may need n = 4955, and 10^4955 overflows an 80-bit long double; the halves 2477
    // and 2478 do not.
    int half = n / 2;
    return v * std::pow(10.0L, static_cast<long double>(half)) * std::pow(10.0L, static_cast<long double>(n - half));
}

const char* form_fault(const Shown& s, const Kind& k, int32_t decimals, int32_t precision)
{
    if (!s.scientific) {
        // Decimals beyond the kind's digits are not shown: 20 asked of a double must give 16.
        int32_t shown = std::min(decimals, k.digits);
        if (decimals < 0)
            return "fixed form though no decimals were given";
        if (shown > 0 && (!s.point || static_cast<int32_t>(s.fraction.size()) != shown))
            return "not the decimals asked for";
        if (shown == 0 && s.point)
            return "a point though 0 decimals were asked for";
        if (s.whole.size() > 1 && s.whole[0] == '0')
            return "leading zero";
        if (s.whole.size() > 36)
            return "fixed form past 36 integer digits";
        return nullptr;
    }
    int32_t digits = static_cast<int32_t>(s.whole.size() + s.fraction.size());
    if (s.whole.size() != 1 || !s.point)
        return "scientific form without one digit and a point";
    if (digits != precision && digits != precision + 1)
        return "scientific form with the wrong number of digits";
    // No test of the first digit: a value within the margin below a power of
    // ten shows a leading 0, its top quotient counting as a digit.
    int32_t least = k.exponent_field - 2;
    // An exponent longer than the least length must need it: with three digits as the least,
    // "E+1000" passes and "E+0012" does not.
    if (static_cast<int32_t>(s.exponent.size()) < least ||
        (static_cast<int32_t>(s.exponent.size()) > least && s.exponent[0] == '0'))
        return "exponent not in its field";
    // Exponent 35 means 36 integer digits, which still belong in the fixed form, so with decimals
    // given only 36 and up may be scientific.
    if (decimals >= 0 && (s.exponent_sign == '-' || std::stoi(s.exponent) <= 35))
        return "scientific form for a number of at most 36 integer digits";
    return nullptr;
}

// value_fault compares the digits with the value, both in units of the
// last digit shown.
const char* value_fault(const Shown& s, long double value, int32_t precision)
{
    // The point is dropped and its place kept in ten_power: "1.50E+001" gives digits 150 and
    // ten_power -2 + 1 = -1, and the value 15 scales to 150 as well.
    std::string digits = s.whole + s.fraction;
    long double shown = 0;
    for (char c : digits)
        shown = shown * 10 + (c - '0');
    // Zero needs an exact test, because the fixed form's slack of one unit would let "0.01" pass
    // for it.
    if (value == 0)
        return shown == 0 ? nullptr : "digits for a zero";
    int ten_power = -static_cast<int>(s.fraction.size());
    if (s.scientific)
        ten_power += (s.exponent_sign == '-' ? -1 : 1) * std::stoi(s.exponent);
    long double exact = times_ten_to(value, -ten_power);
    // Up to two units of the last significant digit: digits cut short of the
    // integer part are rounded once by the next digit and once more by the
    // fraction's half unit.
    long double slack = exact * (2.01L * std::pow(10.0L, static_cast<long double>(1 - precision)) + 1e-15L);
    if (!s.scientific)
        slack += 1;  // the last decimal is rounded whatever the digits before
    return std::fabs(exact - shown) <= slack ? nullptr : "does not read back as the value";
}

}  // namespace

const char* real_text_fault(const RealCall& c, std::string_view text)
{
    const Kind& k = c.extended ? extended_kind : double_kind;
    bool special = (c.sign_exponent & exponent_ones) == exponent_ones;
    bool negative = (c.sign_exponent & 0x8000) != 0;
    int32_t width = c.width == none_given ? k.default_width : c.width;
    // A double with width 4 and no decimals is treated as width 9. Negative widths are not raised
    // and end up with a field of 0.
    if (!special && c.decimals < 0 && 0 <= width && width < k.minimum_width)
        width = k.minimum_width;
    int32_t precision = k.digits;
    // Must follow the raise to the minimum width, which keeps the result at 2 or more. The 2 taken
    // off is the sign column and the point: width 9 for a double leaves 9 - 5 - 2 = 2 digits.
    if (!special && c.decimals < 0 && 0 < width && width < k.default_width)
        precision = width - k.exponent_field - 2;

    // Capped to the longest text allowed, so a width of 300 asks for exactly 255 characters.
    size_t field = width > 0 ? static_cast<size_t>(std::min(width, 255)) : 0;
    if (text.size() > 255)
        return "longer than 255 characters";
    if (text.size() < field)
        return "narrower than its field";
    size_t blanks = text.find_first_not_of(' ');
    if (blanks == std::string_view::npos)
        return "nothing but blanks";
    std::string_view core = text.substr(blanks);

    if (special) {
        // The integer bit has no say here: a mantissa of 0 and one with just that bit set both
        // read as infinity. A NaN shows no sign.
        std::string_view want = (c.mantissa & ~integer_bit) != 0 ? "NaN" : negative ? "-Inf" : "Inf";
        if (core != want)
            return "wrong text for a special value";
        // Text longer than its field has outgrown it, so it may not start with a blank.
        return text.size() > field && blanks != 0 ? "filled beyond its field" : nullptr;
    }
    Shown s;
    if (!take_apart(core, s))
        return "not a number's shape";
    // This holds for zero too: a zero with the sign bit set must show "-".
    if (s.negative != negative)
        return "sign not as the sign bit";
    // A non-negative scientific number has a blank where the minus would stand. It belongs to the
    // number and is not fill, so it stays even when the field is 0.
    size_t own_blanks = s.scientific && !negative ? 1 : 0;
    if (blanks < own_blanks)
        return "scientific form without its leading blank";
    if (text.size() > field && blanks != own_blanks)
        return "filled beyond its field";
    long double value = magnitude(c);
    if (const char* fault = form_fault(s, k, c.decimals, precision))
        return fault;
    return value_fault(s, value, precision);
}
