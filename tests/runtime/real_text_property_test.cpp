// Properties of the text of reals over random doubles and arbitrary 80-bit
// patterns: the shape of every text, and the value it reads back as.
#include "real_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fenv.h>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "real_text_support.h"

namespace {

using namespace real_text_test;

TEST(RealTextProperty, TwoDecimalsReadBackWithinHalfAUnit)
{
    std::mt19937_64 random(20240611);
    const std::regex two_decimals("-?[0-9]+\\.[0-9][0-9]");
    for (int i = 0; i < 200000; ++i) {
        // below 2^45, where the 16 digits reach the second decimal
        double v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 128);
        v = random() & 1 ? -v : v;
        std::string t = text(v, D, 0, 2);
        ASSERT_TRUE(std::regex_match(t, two_decimals)) << t;
        long double slack = 4 * std::fabs(static_cast<long double>(v)) * LDBL_EPSILON;
        ASSERT_LE(std::fabs(std::strtold(t.c_str(), nullptr) - v), 0.005L + slack) << std::hexfloat << v << " " << t;
    }
}

const std::regex& pattern(const std::string& source)
{
    static std::map<std::string, std::regex> made;
    return made.try_emplace(source, source).first->second;
}

// Shape: what a kind shows (default and minimum width, exponent field, digits).
struct Shape {
    int32_t default_width, minimum_width, exponent_field, digits;
};

struct Try {
    uint16_t sign_exponent;
    uint64_t mantissa;
    RealKind kind;
    int32_t width, decimals;
    std::string text;
};

// fault_in names what is wrong with the text of one pattern, or nothing: the
// padding, the sign, the form and its digit counts, and the value read back.
std::string fault_in(const Try& t)
{
    const Shape s = t.kind == D ? Shape{23, 9, 5, 16} : Shape{25, 10, 6, 17};
    int32_t width = t.width == no_width ? s.default_width : t.width, digits = s.digits;
    if (t.decimals < 0 && 0 <= width && width < s.minimum_width)
        width = s.minimum_width;
    if (t.decimals < 0 && 0 < width && width < s.default_width)
        digits = width - s.exponent_field - 2;
    std::string body = t.text.substr(std::min(t.text.find_first_not_of(' '), t.text.size()));
    bool scientific = body.find('E') != std::string::npos;
    size_t natural = body.size() + (scientific && body[0] != '-');
    if (t.text.size() != std::max<size_t>(natural, static_cast<size_t>(std::clamp(width, 0, 255))))
        return "padding";
    if ((t.sign_exponent & 0x7FFF) == 0x7FFF)
        return std::regex_match(body, pattern("-?Inf|NaN")) ? "" : "special";
    // the value the pattern stands for, unnormals included
    long double v = std::ldexp(static_cast<long double>(t.mantissa), std::max(t.sign_exponent & 0x7FFF, 1) - 16446);
    if ((body[0] == '-') != ((t.sign_exponent & 0x8000) != 0))
        return "sign";
    long double back = std::strtold(body.c_str() + (body[0] == '-'), nullptr);
    long double error = std::fabs(back - v), scale = v * (std::pow(10.0L, 1 - digits) + 1e-15L);
    if (!scientific) {
        int32_t decimals = std::min(t.decimals, s.digits);
        std::string places = decimals > 0 ? "\\.[0-9]{" + std::to_string(decimals) + "}" : "";
        if (t.decimals < 0 || !std::regex_match(body, pattern("-?[0-9]+" + places)) || v >= 1.1e36L)
            return "fixed form";
        return error <= 0.5000001L * std::pow(10.0L, -decimals) + scale ? "" : "fixed value";
    }
    std::smatch m;
    std::string exponent = "E[-+][0-9]{" + std::to_string(s.exponent_field - 2) + ",}";
    if (!std::regex_match(body, m, pattern("-?[0-9]\\.([0-9]+)" + exponent)) || (t.decimals >= 0 && v < 9e35L))
        return "scientific form";
    // a carry into the spare zero shows one digit more: 1.000...
    size_t shown = static_cast<size_t>(m[1].length()) + 1;
    bool one_then_zeros = body[body[0] == '-'] == '1' && m[1].str().find_first_not_of('0') == std::string::npos;
    if (shown != static_cast<size_t>(digits) && !(shown == digits + 1u && one_then_zeros))
        return "digit count";
    if (std::isinf(back))
        return v > LDBL_MAX * (1 - 1e-15L) ? "" : "overflow";
    return error <= scale + 2 * LDBL_TRUE_MIN ? "" : "scientific value";
}

TEST(RealTextProperty, ArbitraryPatternsGiveWellFormedTexts)
{
    std::mt19937_64 random(1974);
    std::vector<Try> tries;
    {
        Unmasked traps;  // unnormals and pseudo-denormals come up too
        for (int i = 0; i < 100000; ++i) {
            Try t{static_cast<uint16_t>(random()), random(), random() & 1 ? D : E,
                  static_cast<int32_t>(random() % 341) - 40, static_cast<int32_t>(random() % 43) - 2, {}};
            if (random() & 1)  // half of them near 1, where both forms occur
                t.sign_exponent = static_cast<uint16_t>((t.sign_exponent & 0x8000) | (0x3FFF - 140 + random() % 280));
            if (random() % 8 == 0)
                t.width = no_width;
            t.text = text(from_bits(t.sign_exponent, t.mantissa), t.kind, t.width, t.decimals);
            tries.push_back(std::move(t));
        }
    }
    for (const Try& t : tries)
        ASSERT_EQ(fault_in(t), "") << "'" << t.text << "' from " << std::hex << t.sign_exponent << ":" << t.mantissa
                                   << std::dec << " kind " << static_cast<int>(t.kind) << " width " << t.width
                                   << " decimals " << t.decimals;
}

}  // namespace
