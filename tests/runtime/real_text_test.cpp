// The text of reals: the worked examples, halves, carries, specials, widths
// and the write rules.
#include "real_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fenv.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "real_text_support.h"

#include "../support/temp_dir.h"

namespace {

using namespace real_text_test;

// One row of a table: a value, the arguments of one formatting call and the whole text expected,
// blanks included. The field is a long double, so a literal without the L suffix keeps the
// rounding of a double: 2.675 is stored just below that number and gives 2.67.
struct Case {
    long double value;
    RealKind kind;
    int32_t width, decimals;
    const char* text;
};

void expect_texts(const std::vector<Case>& cases)
{
    // Each row gets its own EXPECT, so one wrong text does not hide the rows after it. The value
    // is narrowed to double for the message only; LDBL_TRUE_MIN prints as zero there.
    for (const auto& c : cases)
        EXPECT_EQ(text(c.value, c.kind, c.width, c.decimals), c.text)
            << static_cast<double>(c.value) << " kind " << static_cast<int>(c.kind) << " width " << c.width
            << " decimals " << c.decimals;
}

// The margin is compared exactly, so one that is off by a single unit fails. 1e-15 lies between
// 2^-50 and 2^-49, where neighbouring long doubles are 2^-113 apart; the margin for D is therefore
// 15 * 2^-113 below the literal.
TEST(RealText, MarginsLieFixedUnitsBelowTheirPowersOfTen)
{
    const std::pair<RealKind, int> steps[] = {{D, 15}, {E, 29}};
    for (auto [kind, units] : steps) {
        long double below = kind == D ? 1e-15L : 1e-16L;
        for (int i = 0; i < units; ++i)
            below = std::nextafter(below, 0.0L);
        EXPECT_EQ(rounding_margin(kind), below) << units;
    }
}

TEST(RealText, WorkedExamples)
{
    // With decimals given, the digits stop at the precision and zeros follow: 12345678901234567890
    // keeps 16 digits for D and 17 for E. 1e36 turns scientific although two decimals were asked
    // for. With negative decimals the width sets the digits: width 10 for D leaves 10 - 5 - 2 = 3,
    // hence 1.50E+000.
    expect_texts({
        {0.005, D, 0, 2, "0.01"}, {0.125, D, 0, 2, "0.12"}, {0.625, D, 0, 2, "0.63"}, {2.675, D, 0, 2, "2.67"},
        {9.999, D, 0, 2, "10.00"}, {-1.5, D, 0, 2, "-1.50"}, {0.0, D, 0, 2, "0.00"}, {-0.001, D, 0, 2, "-0.00"},
        {-0.0, D, 0, 2, "-0.00"},
        {1e20, D, 0, 2, "100000000000000000000.00"},
        {12345678901234567890.0, D, 0, 2, "12345678901234570000.00"},
        {12345678901234567890.0, E, 0, 2, "12345678901234567000.00"},
        {1e36, D, 0, 2, " 1.000000000000000E+036"},
        {1234.5678, E, 0, 2, "1234.57"}, {2.5, D, 0, 0, "3"}, {3.14159, D, 8, 3, "   3.142"},
        {123.456, D, 3, 2, "123.46"},
        {0.1, E, 0, 17, "0.10000000000000001"},
        {0.1, D, 0, 20, "0.1000000000000000"},
        {1.5, D, no_width, -1, " 1.500000000000000E+000"},
        {1.5, E, no_width, -1, " 1.5000000000000000E+0000"},
        {-123.456, D, no_width, -1, "-1.234560000000000E+002"},
        {1.5, D, 10, -1, " 1.50E+000"}, {123456.0, D, 0, -1, " 1.2E+005"},
    });
}

TEST(RealText, HalvesRoundByAHairBelowTheHalf)
{
    // These halves are exact in binary, so the outcome comes from the rounding term and not from
    // the stored value: 0.125 and 0.375 go down, while 0.625 and 0.875 go up.
    expect_texts({
        // 0.5 divided by 10 twice lies below 0.005: exact halves may round down
        {0.125, D, 0, 2, "0.12"}, {0.375, D, 0, 2, "0.37"}, {0.625, D, 0, 2, "0.63"}, {0.875, D, 0, 2, "0.88"},
        {-0.125, D, 0, 2, "-0.12"},
        // with no decimals the half is exact and rounds away from zero
        {2.5, D, 0, 0, "3"}, {-2.5, D, 0, 0, "-3"}, {0.5, D, 0, 0, "1"}, {0.3, D, 0, 0, "0"}, {-0.0, D, 0, 0, "-0"},
    });
}

TEST(RealText, CarriesScaleAndPrecision)
{
    // The width rows follow one rule. Width 5 for D is raised to 9, which leaves 9 - 5 - 2 = 2
    // digits; width 22 leaves 15; width 26 exceeds the default of 23, so all 16 digits appear and
    // blanks fill the rest. A negative width is not raised and shows full precision.
    expect_texts({
        // a carry out of the first digit takes the spare zero
        {0.999, D, 0, 2, "1.00"}, {99.996, D, 0, 2, "100.00"}, {0.99999999999999999L, D, 0, 2, "1.00"},
        {9.9999999999999999L, D, no_width, -1, " 1.000000000000000E+001"},
        // values below one
        {0.05, D, 0, 2, "0.05"}, {0.006, D, 0, 2, "0.01"},
        {0.001, D, no_width, -1, " 1.000000000000000E-003"},
        {-0.5, E, no_width, -1, "-5.0000000000000000E-0001"},
        // fixed form up to 36 integer digits, scientific beyond
        {5e35, D, 0, 2, "500000000000000000000000000000000000.00"},
        {-1e36, D, 0, 0, "-1.000000000000000E+036"},
        {1e100, E, 0, 1, " 1.0000000000000000E+0100"},
        // decimals beyond the precision: 16 (17) digits are computed, further places filled
        {1.0 / 3, D, 0, 40, "0.3333333333333333"}, {10.0 / 3, D, 0, 40, "3.3333333333333330"},
        {10.0L / 3, E, 0, 99, "3.33333333333333330"}, {1e15, D, 0, 16, "1000000000000000.0000000000000000"},
        // with no decimals the width decides the digits, from the minimum width up
        {123456.0, D, 5, -1, " 1.2E+005"}, {123456.0, E, 0, -1, " 1.2E+0005"}, {-2.0, D, 9, -1, "-2.0E+000"},
        {123456.0, D, 22, -1, " 1.23456000000000E+005"},
        {123456.0, D, 26, -1, "    1.234560000000000E+005"},
        {123456.0, D, -4, -1, " 1.234560000000000E+005"},
    });
}

TEST(RealText, SpecialValuesByTheirBits)
{
    // With all exponent bits set, the low 63 mantissa bits decide: zero is an infinity, anything
    // else a NaN, and the top bit does not matter. Negation flips only the sign bit, which shows
    // on Inf but not on NaN.
    const long double inf = from_bits(0x7FFF, 0x8000000000000000), quiet = from_bits(0x7FFF, 0xC000000000000000);
    expect_texts({
        {inf, D, 6, 2, "   Inf"}, {-inf, D, 6, 2, "  -Inf"}, {quiet, D, 6, 2, "   NaN"}, {inf, D, 0, -1, "Inf"},
        {inf, D, no_width, -1, "                    Inf"},
        {-inf, E, no_width, 2, "                     -Inf"},
        {-quiet, E, no_width, -1, "                      NaN"},
        {from_bits(0xFFFF, 0x8000000000000001), D, -3, 2, "NaN"},  // signalling
        {from_bits(0x7FFF, 0), D, 0, 2, "Inf"},                    // pseudo-infinity
        {from_bits(0x7FFF, 1), D, 0, 2, "NaN"},                    // pseudo-NaN
    });
}

TEST(RealText, UnnormalPatternsShowTheValueTheyStandFor)
{
    // A pattern stands for mantissa * 2^(exponent - 16446), with exponent 0 counted as 1. The
    // first row has exponent 16384 and mantissa 1.5 * 2^62, so it is 1.5 * 2^62 * 2^-62 = 1.5.
    const long double pairs[][2] = {
        {from_bits(0x4000, 0x6000000000000000), 1.5L},           // unnormal
        {from_bits(0x8000, 0x8000000000000000), -LDBL_MIN},      // pseudo-denormal
        {from_bits(0x0001, 0x0000000000000001), LDBL_TRUE_MIN},  // unnormal down to a denormal
        {from_bits(0x4005, 0), 0.0L},                            // pseudo-zero
    };
    Unmasked traps;  // the FPU refuses these patterns as operands
    // The texts are compared, not the values, because comparing an unnormal would itself raise the
    // invalid trap. Decimals of -1 and 2 take each pair through both the scientific and the fixed
    // path.
    for (const auto& p : pairs)
        for (int32_t decimals : {-1, 2})
            EXPECT_EQ(text(p[0], E, 0, decimals), text(p[1], E, 0, decimals));
}

TEST(RealText, ExtremesFormatWithTrapsArmed)
{
    const long double values[] = {LDBL_MAX, -LDBL_MAX, DBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, -LDBL_TRUE_MIN,
                                  DBL_TRUE_MIN, -0.0L, 0.99999999999999999L};
    // The shapes cover default scientific, fixed with and without decimals, a narrow scientific
    // field, a width and decimals beyond their limits, and a negative width.
    const int32_t shapes[][2] = {{no_width, -1}, {0, 2}, {0, 0}, {10, -1}, {300, 40}, {-40, 17}};
    std::map<std::string, std::string> texts;
    // Collects the texts of one mode in a fixed order; the bar keeps neighbouring texts from
    // running together.
    auto run = [&](const char* mode) {
        for (long double v : values)
            for (const auto& s : shapes)
                for (RealKind kind : {D, E})
                    texts[mode] += text(v, kind, s[0], s[1]) + "|";
    };
    {
        // The inner scope disarms the traps before the masked run begins.
        Unmasked traps;
        run("armed");
    }
    run("masked");
    EXPECT_EQ(texts["armed"], texts["masked"]);
    // Equal texts in both modes could still be equally wrong, so a few are pinned. A four-digit
    // exponent widens the text: LDBL_MAX takes 24 characters in a default field of 23.
    expect_texts({
        {LDBL_MAX, D, no_width, -1, " 1.189731495357232E+4932"},
        {-LDBL_MAX, E, 0, 2, "-1.1897314953572318E+4932"},
        {LDBL_TRUE_MIN, D, no_width, -1, " 3.645199531882475E-4951"},
        {DBL_TRUE_MIN, E, no_width, -1, " 4.9406564584124654E-0324"},
        {-LDBL_TRUE_MIN, D, 0, 2, "-0.00"},
    });
}

// A file on disk bound as an output handle, read back after each statement.
class RealWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pending error is shared state that outlives the fixture; a leftover one would
        // silence the writes of the next test.
        pending_io_error = 0;
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        bind_handle(out, fd, FileMode::output);
    }
    void TearDown() override
    {
        pending_io_error = 0;
        ::close(fd);
    }

    // dir must be declared before path, since members are initialised in declaration order and
    // path is built from dir.
    TempDir dir;
    std::filesystem::path path = dir.path() / "out";
    int fd = -1;
    TextFile out;
};

TEST_F(RealWrite, WidthsAboveTheTextLimitStillFillTheField)
{
    // The text itself stops at 255 characters, so write_real has to supply the remaining blanks of
    // a wider field.
    EXPECT_EQ(real_to_text(1.5, D, 300, 2).length, 255);
    for (int32_t width : {255, 256, 300, 1000}) {
        ASSERT_EQ(::ftruncate(fd, 0), 0);
        // Truncating does not move the file offset. Without the seek, the next write would land
        // past the end and leave a gap of zero bytes at the front.
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        write_real(out, -1.5, width, 2, D);
        write_line_end(out);
        EXPECT_EQ(TempDir::read(path), std::string(static_cast<size_t>(width) - 5, ' ') + "-1.50\r\n") << width;
    }
    EXPECT_EQ(pending_io_error, 0);
}

TEST_F(RealWrite, FollowsTheCommonWriteRules)
{
    write_real(out, 2.5, 0, 2, D);
    // The default width of 25 holds 24 characters of number, so the blank after 2.50 in the
    // expected file is padding and not a separator.
    write_real(out, 0.125, no_width, -1, E);
    statement_end(out);
    pending_io_error = 5;  // pending: nothing at all
    write_real(out, 1.0, 7, 2, D);
    statement_end(out);
    EXPECT_EQ(pending_io_error, 5);
    EXPECT_EQ(TempDir::read(path), "2.50 1.2500000000000000E-0001");

    pending_io_error = 0;
    TextFile reading, assigned, unbound;
    bind_handle(reading, fd, FileMode::input);
    assign_file(assigned, "x");
    // The descriptor behind reading does accept writes, so 105 can only come from the mode. The
    // other two files were never opened and give 103.
    const std::pair<TextFile*, uint16_t> refusals[] = {{&reading, 105}, {&assigned, 103}, {&unbound, 103}};
    for (auto [file, number] : refusals) {
        write_real(*file, 1.0, 0, 2, D);
        // Taking the error also clears it, which lets the next file in the loop report its own.
        EXPECT_EQ(take_io_error(), number);
    }
}

}  // namespace
