// The text of reals: the worked examples, the rounding of halves, specials,
// widths and the write rules, and properties over random values and patterns.
#include "real_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fenv.h>
#include <random>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/temp_dir.h"

// rounding_margin is the formatter's own margin; it stays out of the header
// because only this test needs it.
long double rounding_margin(RealKind kind);

namespace {

constexpr RealKind D = RealKind::Double;
constexpr RealKind E = RealKind::Extended;

std::string text(long double v, RealKind kind, int32_t width, int32_t decimals)
{
    return std::string(real_to_text(v, kind, width, decimals).view());
}

long double from_bits(uint16_t sign_exponent, uint64_t mantissa)
{
    long double v = 0;
    std::memcpy(&v, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &sign_exponent, 2);
    return v;
}

// Unmasked keeps the invalid, zero-divide and overflow traps armed, as the
// programs run; a trap kills the test.
struct Unmasked {
    Unmasked()
    {
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    }
    ~Unmasked() { fedisableexcept(FE_ALL_EXCEPT); }
};

struct Case {
    long double value;
    RealKind kind;
    int32_t width;
    int32_t decimals;
    const char* text;
};

void expect_texts(const std::vector<Case>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(text(c.value, c.kind, c.width, c.decimals), c.text)
            << static_cast<double>(c.value) << " kind " << static_cast<int>(c.kind) << " width " << c.width
            << " decimals " << c.decimals;
}

TEST(RealText, MarginsLieFixedUnitsBelowTheirPowersOfTen)
{
    long double below = 1e-15L;
    for (int i = 0; i < 15; ++i)
        below = std::nextafter(below, 0.0L);
    EXPECT_EQ(rounding_margin(D), below);
    below = 1e-16L;
    for (int i = 0; i < 29; ++i)
        below = std::nextafter(below, 0.0L);
    EXPECT_EQ(rounding_margin(E), below);
}

TEST(RealText, WorkedExamples)
{
    expect_texts({
        {0.005, D, 0, 2, "0.01"},
        {0.125, D, 0, 2, "0.12"},
        {0.625, D, 0, 2, "0.63"},
        {2.675, D, 0, 2, "2.67"},
        {9.999, D, 0, 2, "10.00"},
        {-1.5, D, 0, 2, "-1.50"},
        {0.0, D, 0, 2, "0.00"},
        {-0.001, D, 0, 2, "-0.00"},
        {-0.0, D, 0, 2, "-0.00"},
        {1e20, D, 0, 2, "100000000000000000000.00"},
        {12345678901234567890.0, D, 0, 2, "12345678901234570000.00"},
        {12345678901234567890.0, E, 0, 2, "12345678901234567000.00"},
        {1e36, D, 0, 2, " 1.000000000000000E+036"},
        {1234.5678, E, 0, 2, "1234.57"},
        {2.5, D, 0, 0, "3"},
        {3.14159, D, 8, 3, "   3.142"},
        {123.456, D, 3, 2, "123.46"},
        {0.1, E, 0, 17, "0.10000000000000001"},
        {0.1, D, 0, 20, "0.1000000000000000"},
        {1.5, D, no_width, -1, " 1.500000000000000E+000"},
        {1.5, E, no_width, -1, " 1.5000000000000000E+0000"},
        {-123.456, D, no_width, -1, "-1.234560000000000E+002"},
        {1.5, D, 10, -1, " 1.50E+000"},
        {123456.0, D, 0, -1, " 1.2E+005"},
    });
}

TEST(RealText, HalvesRoundByAHairBelowTheHalf)
{
    expect_texts({
        // 0.5 divided by 10 twice lies below 0.005: exact halves may round down
        {0.125, D, 0, 2, "0.12"},
        {0.375, D, 0, 2, "0.37"},
        {0.625, D, 0, 2, "0.63"},
        {0.875, D, 0, 2, "0.88"},
        {-0.125, D, 0, 2, "-0.12"},
        // with no decimals the half is exact and rounds away from zero
        {2.5, D, 0, 0, "3"},
        {-2.5, D, 0, 0, "-3"},
        {0.5, D, 0, 0, "1"},
        {0.3, D, 0, 0, "0"},
        {-0.0, D, 0, 0, "-0"},
    });
}

TEST(RealText, CarriesAndScale)
{
    expect_texts({
        // a carry out of the first digit takes the spare zero
        {0.999, D, 0, 2, "1.00"},
        {99.996, D, 0, 2, "100.00"},
        {0.99999999999999999L, D, 0, 2, "1.00"},
        {9.9999999999999999L, D, no_width, -1, " 1.000000000000000E+001"},
        // small values
        {0.05, D, 0, 2, "0.05"},
        {0.006, D, 0, 2, "0.01"},
        {0.001, D, no_width, -1, " 1.000000000000000E-003"},
        {-0.5, E, no_width, -1, "-5.0000000000000000E-0001"},
        // fixed form up to 36 integer digits, scientific beyond
        {5e35, D, 0, 2, "500000000000000000000000000000000000.00"},
        {-1e36, D, 0, 0, "-1.000000000000000E+036"},
        {1e100, E, 0, 1, " 1.0000000000000000E+0100"},
    });
}

TEST(RealText, DecimalsBeyondThePrecision)
{
    expect_texts({
        {1.0 / 3, D, 0, 40, "0.3333333333333333"},
        {10.0 / 3, D, 0, 40, "3.3333333333333330"},  // 16 digits computed, the 17th place filled
        {10.0L / 3, E, 0, 99, "3.33333333333333333"},
        {1e15, D, 0, 16, "1000000000000000.0000000000000000"},
    });
}

TEST(RealText, WidthDecidesDigitsWhenNoDecimalsAreGiven)
{
    expect_texts({
        {123456.0, D, 5, -1, " 1.2E+005"},  // widened to the minimum width
        {123456.0, E, 0, -1, " 1.2E+0005"},
        {123456.0, D, 22, -1, " 1.23456000000000E+005"},
        {123456.0, D, 26, -1, "    1.234560000000000E+005"},
        {123456.0, D, -4, -1, " 1.234560000000000E+005"},
        {-2.0, D, 9, -1, "-2.0E+000"},
    });
}

TEST(RealText, SpecialValues)
{
    const long double inf = from_bits(0x7FFF, 0x8000000000000000);
    const long double pseudo_inf = from_bits(0x7FFF, 0);
    const long double quiet = from_bits(0x7FFF, 0xC000000000000000);
    const long double signalling = from_bits(0xFFFF, 0x8000000000000001);
    const long double pseudo_nan = from_bits(0x7FFF, 0x0000000000000001);
    expect_texts({
        {inf, D, 6, 2, "   Inf"},
        {-inf, D, 6, 2, "  -Inf"},
        {quiet, D, 6, 2, "   NaN"},
        {inf, D, no_width, -1, "                    Inf"},
        {-inf, E, no_width, 2, "                     -Inf"},
        {-quiet, E, no_width, -1, "                      NaN"},
        {inf, D, 0, -1, "Inf"},
        {signalling, D, -3, 2, "NaN"},
        {pseudo_inf, D, 0, 2, "Inf"},
        {pseudo_nan, D, 0, 2, "NaN"},
    });
}

TEST(RealText, UnnormalPatternsShowTheValueTheyStandFor)
{
    const long double pairs[][2] = {
        {from_bits(0x4000, 0x6000000000000000), 1.5L},                    // unnormal
        {from_bits(0x8000, 0x8000000000000000), -LDBL_MIN},               // pseudo-denormal
        {from_bits(0x0001, 0x0000000000000001), LDBL_TRUE_MIN},           // unnormal down to a denormal
        {from_bits(0x4005, 0), 0.0L},                                     // pseudo-zero
    };
    Unmasked traps;
    for (const auto& p : pairs)
        for (int32_t decimals : {-1, 2})
            EXPECT_EQ(text(p[0], E, 0, decimals), text(p[1], E, 0, decimals));
}

TEST(RealText, ExtremesFormatWithTrapsArmed)
{
    const long double values[] = {LDBL_MAX, -LDBL_MAX, DBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, -LDBL_TRUE_MIN,
                                  DBL_TRUE_MIN, DBL_MIN, -0.0L, 0.0L, 0.99999999999999999L};
    const int32_t shapes[][2] = {{no_width, -1}, {0, 2}, {0, 0}, {10, -1}, {300, 40}, {-40, 17}};
    std::vector<std::string> got;
    {
        Unmasked traps;
        for (long double v : values)
            for (const auto& s : shapes)
                for (RealKind kind : {D, E})
                    got.push_back(text(v, kind, s[0], s[1]));
    }
    EXPECT_EQ(got[0], " 1.189731495357232E+4932");
    EXPECT_EQ(got[1], " 1.1897314953572318E+4932");
    EXPECT_EQ(text(-LDBL_MAX, D, 0, 2), "-1.189731495357232E+4932");
    EXPECT_EQ(text(LDBL_TRUE_MIN, D, no_width, -1), " 3.645199531882475E-4951");
    EXPECT_EQ(text(DBL_TRUE_MIN, E, no_width, -1), " 4.9406564584124654E-0324");
    EXPECT_EQ(text(-LDBL_TRUE_MIN, D, 0, 2), "-0.00");
    EXPECT_EQ(got.size(), std::size(values) * std::size(shapes) * 2);
}

// A file on disk bound as an output handle, read back after each statement.
class RealWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        pending_io_error = 0;
        path = dir.path() / "out";
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        bind_handle(out, fd, FileMode::output);
    }
    void TearDown() override
    {
        pending_io_error = 0;
        ::close(fd);
    }
    std::string written() const { return TempDir::read(path); }

    TempDir dir;
    std::filesystem::path path;
    int fd = -1;
    TextFile out;
};

TEST_F(RealWrite, WidthsAboveTheTextLimitStillFillTheField)
{
    EXPECT_EQ(real_to_text(1.5, D, 300, 2).length, 255);
    for (int32_t width : {255, 256, 300, 1000}) {
        ASSERT_EQ(::ftruncate(fd, 0), 0);
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        write_real(out, -1.5, width, 2, D);
        write_line_end(out);
        EXPECT_EQ(written(), std::string(static_cast<size_t>(width) - 5, ' ') + "-1.50\r\n") << width;
    }
    EXPECT_EQ(pending_io_error, 0);
}

TEST_F(RealWrite, FollowsTheCommonWriteRules)
{
    write_real(out, 2.5, 0, 2, D);
    write_real(out, 0.125, no_width, -1, E);
    statement_end(out);
    EXPECT_EQ(written(), "2.50 1.2500000000000000E-0001");

    pending_io_error = 5;
    write_real(out, 1.0, 0, 2, D);
    statement_end(out);
    EXPECT_EQ(pending_io_error, 5);
    EXPECT_EQ(written(), "2.50 1.2500000000000000E-0001");

    pending_io_error = 0;
    TextFile reading, assigned, unbound;
    bind_handle(reading, fd, FileMode::input);
    assign_file(assigned, "x");
    const std::pair<TextFile*, uint16_t> refusals[] = {{&reading, 105}, {&assigned, 103}, {&unbound, 103}};
    for (auto [file, number] : refusals) {
        write_real(*file, 1.0, 0, 2, D);
        EXPECT_EQ(take_io_error(), number);
    }
}

TEST(RealTextProperty, TwoDecimalsReadBackWithinHalfAUnit)
{
    std::mt19937_64 random(20240611);
    const std::regex shape("-?[0-9]+\\.[0-9][0-9]");
    for (int i = 0; i < 200000; ++i) {
        // every magnitude whose 16 digits reach the second decimal
        double v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 127);
        if (random() & 1)
            v = -v;
        std::string t = text(v, D, 0, 2);
        ASSERT_TRUE(std::regex_match(t, shape)) << t;
        long double back = std::strtold(t.c_str(), nullptr);
        long double slack = 4 * std::fabs(static_cast<long double>(v)) * LDBL_EPSILON;
        ASSERT_LE(std::fabs(back - v), 0.005L + slack) << std::hexfloat << v << " gave " << t;
    }
}


// Shape: what a kind shows, as the checks below need it.
struct Shape {
    int32_t default_width, minimum_width, exponent_field, digits;
};
constexpr Shape shapes[] = {{23, 9, 5, 16}, {25, 10, 6, 17}};

struct Try {
    uint16_t sign_exponent;
    uint64_t mantissa;
    RealKind kind;
    int32_t width, decimals;
    std::string text;
};

// value_of: the value a finite pattern stands for, unnormals included.
long double value_of(const Try& t)
{
    int exponent = std::max(t.sign_exponent & 0x7FFF, 1);
    long double v = std::ldexp(static_cast<long double>(t.mantissa), exponent - 16383 - 63);
    return t.sign_exponent & 0x8000 ? -v : v;
}

// fault_in returns what is wrong with one text, or nothing.
std::string fault_in(const Try& t)
{
    const Shape& s = shapes[t.kind == E ? 1 : 0];
    int32_t width = t.width == no_width ? s.default_width : t.width;
    int32_t digits = s.digits;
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
        return std::regex_match(body, std::regex("-?Inf|NaN")) ? "" : "special";
    long double v = value_of(t);
    if ((body[0] == '-') != std::signbit(v))
        return "sign";
    long double back = std::fabs(std::strtold(body.c_str(), nullptr));
    long double error = std::fabs(back - std::fabs(v)), scale = std::fabs(v) * (std::pow(10.0L, 1 - digits) + 1e-15L);
    if (!scientific) {
        int32_t decimals = std::min(t.decimals, s.digits);
        std::string places = decimals > 0 ? "\\.[0-9]{" + std::to_string(decimals) + "}" : "";
        if (t.decimals < 0 || !std::regex_match(body, std::regex("-?[0-9]+" + places)))
            return "fixed form";
        return error <= 0.5000001L * std::pow(10.0L, -decimals) + scale ? "" : "fixed value";
    }
    std::smatch m;
    std::string exponent = "E[-+][0-9]{" + std::to_string(s.exponent_field - 2) + ",}";
    if (!std::regex_match(body, m, std::regex("-?[0-9]\\.([0-9]+)" + exponent)))
        return "scientific form";
    size_t shown = m[1].length() + 1;
    if (shown != static_cast<size_t>(digits) && !(shown == digits + 1u && std::stold(m[1].str()) == 0))
        return "digit count";
    if (t.decimals >= 0 && std::fabs(v) < 9e35L)
        return "scientific below 1e36";
    if (std::isinf(back))
        return std::fabs(v) > LDBL_MAX * (1 - 1e-15L) ? "" : "overflow";
    return error <= scale + 2 * LDBL_TRUE_MIN ? "" : "scientific value";
}

TEST(RealTextProperty, ArbitraryPatternsGiveWellFormedTexts)
{
    std::mt19937_64 random(1974);
    std::vector<Try> tries;
    {
        Unmasked traps;  // unnormals and pseudo-denormals included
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
