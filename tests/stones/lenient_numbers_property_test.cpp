// The lenient reader takes a plain record the fast way and leaves the rest
// to the full reading: over many random files, in every layout and with
// every kind of broken token, it must read exactly as the plain byte-by-byte
// reading below (the reader as it was before the fast way), call by call:
// what each call returns, the values, the record's line and the fault.
// fuzz/lenient_numbers_fuzz.cpp holds it to the same over the fuzzer's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lenient_numbers.h"
#include "../support/stepwise_numbers.h"
#include "stones_input.h"

namespace {

// A random file: mostly plain records, with every piece a layout or a
// broken token may hold mixed in.
std::string random_file(std::mt19937& random)
{
    static const char* const pieces[] = {
        " ", "  ", "\t", "\n", "\r\n", "\r", " \r\n", "\n\n", "-", "+", "+-1", "--2", "x", "1x", "5\x1A", "\x1b[2J",
        "\xFF\xFE", "\xC3\xA9", "0", "00000000", "000000000000007", "2147483647", "2147483648", "-2147483648",
        "-2147483649", "32767", "32768", "-32768", "-32769", "999999999999", "1000000000000", "123456789012345678901",
        "12345678", "-12345678", "+87654321", "1000", "1001", "\x7F",
    };
    std::string text;
    int parts = static_cast<int>(random() % 40);
    for (int k = 0; k < parts; ++k) {
        unsigned kind = random() % 10;
        if (kind < 5) {
            text += std::to_string(static_cast<int64_t>(random() % 200000) - 100000);
            text += random() % 4 == 0 ? "\r\n" : " ";
        } else if (kind < 9) {
            text += std::string(pieces[random() % (sizeof pieces / sizeof *pieces)]);
        } else {
            text += std::string(250 + random() % 10, static_cast<char>('0' + random() % 10));
        }
    }
    if (random() % 8 == 0)
        text.push_back('\0');
    return text;
}

// plain_token: an integer as a jury writes it, of any length about the
// bounds of an 8-byte word and of the 12 digits taken the fast way: a sign
// or none, 1 to 16 digits with leading zeros now and then, or a value at the
// edge of a task's range.
std::string plain_token(std::mt19937& random)
{
    static const char* const edges[] = {
        "2147483647", "2147483648", "-2147483648", "-2147483649", "+2147483647", "32767", "32768", "-32768",
        "-32769", "999999999999", "-999999999999", "1000000000000", "000000000000", "0000000000000", "-0", "+0",
        "-00000002147483648", "00000001000", "99999999", "100000000", "-12345678", "123456789",
    };
    if (random() % 6 == 0)
        return edges[random() % (sizeof edges / sizeof *edges)];
    std::string token = random() % 4 == 0 ? "-" : random() % 10 == 0 ? "+" : "";
    unsigned digits = random() % 3 == 0 ? 1 + random() % 16 : 1 + random() % 6;
    bool zeros_lead = random() % 8 == 0;
    for (unsigned k = 0; k < digits; ++k)
        token += static_cast<char>('0' + (k == 0 && !zeros_lead ? 1 + random() % 9 : random() % 10));
    return token;
}

// plain_file: records of 1 or 4 plain tokens, apart by any spaces and TABs,
// with any line end (LF, CR LF, a lone CR, blanks before it, none at the
// end), now and then a record across lines or broken pieces after one.
std::string plain_file(std::mt19937& random)
{
    static const char* const gaps[] = {" ", " ", " ", "  ", "\t", " \t ", "\t\t"};
    static const char* const ends[] = {"\n", "\r\n", "\r", " \n", "\n", "\t\r\n", "  \r", "\n\n"};
    std::string text;
    int records = static_cast<int>(random() % 14);
    for (int r = 0; r < records; ++r) {
        int width = random() % 3 != 0 ? 4 : 1;
        for (int k = 0; k < width; ++k) {
            if (k > 0)
                text += random() % 30 != 0 ? gaps[random() % (sizeof gaps / sizeof *gaps)] : ends[random() % 4];
            text += plain_token(random);
        }
        if (r + 1 < records || random() % 2 == 0)
            text += ends[random() % (sizeof ends / sizeof *ends)];
        if (random() % 25 == 0)
            text += random_file(random);
    }
    return text;
}

void expect_same_reading(std::string_view text, std::mt19937& random)
{
    static const int64_t ranges[][2] = {{INT32_MIN, INT32_MAX}, {-32768, 32767}, {0, 1000}, {-5, 5}};
    LenientNumbers fast(text);
    StepwiseNumbers model(text);
    for (int call = 0; call < 12; ++call) {
        if (random() % 10 == 0) {
            ASSERT_EQ(fast.at_end(), model.at_end());
        } else {
            const int64_t* range = ranges[random() % 4];
            int64_t a[4] = {-1, -1, -1, -1}, b[4] = {-1, -1, -1, -1};
            int64_t one_a[1] = {-1}, one_b[1] = {-1};
            bool four = random() % 3 != 0;
            bool got = four ? fast.record(a, range[0], range[1]) : fast.record(one_a, range[0], range[1]);
            bool want = four ? model.record(b, range[0], range[1]) : model.record(one_b, range[0], range[1]);
            ASSERT_EQ(got, want) << "call " << call;
            if (got) {
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(a[k], b[k]) << "call " << call;
                ASSERT_EQ(one_a[0], one_b[0]) << "call " << call;
                ASSERT_EQ(fast.line(), model.line()) << "call " << call;
            }
        }
        ASSERT_EQ(fast.fault().has_value(), model.fault().has_value()) << "call " << call;
        if (model.fault()) {
            ASSERT_EQ(fast.fault()->line, model.fault()->line);
            ASSERT_EQ(fast.fault()->why, model.fault()->why);
        }
    }
}

// reads_alike: files drawn by `draw` read the same both ways, to the first
// that does not.
template <class Draw>
void reads_alike(unsigned seed, Draw draw)
{
    std::mt19937 random(seed);
    for (int round = 0; round < 40000; ++round) {
        std::string text = draw(random);
        SCOPED_TRACE(::testing::PrintToString(text));
        expect_same_reading(text, random);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(LenientNumbers, ReadsAsTheStepwiseReading) { reads_alike(26, random_file); }

// Jury-like files of plain records: every length of token and gap, every
// line end, the edges of each range, and records that break the plain
// form only now and then.
TEST(LenientNumbers, ReadsPlainRecordsAsTheStepwiseReading) { reads_alike(27, plain_file); }

// The text cut at every length, with digits after the cut in the same
// buffer: a reading past the text's end would join them to its last token,
// and a record near the end must read as anywhere else.
TEST(LenientNumbers, ReadsNothingPastTheTextsEnd)
{
    std::mt19937 random(28);
    for (int round = 0; round < 400; ++round) {
        std::string text = plain_file(random);
        std::string buffer = text + "1234567890123456 7 8 9\n";
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            std::string_view view(buffer.data(), cut);
            SCOPED_TRACE(::testing::PrintToString(std::string(view)));
            std::mt19937 calls(static_cast<unsigned>(cut));
            expect_same_reading(view, calls);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Whole stones files, valid and broken, through the task's rules.
// read_both_ways: the stones rules through the stepwise reading (`want`)
// and the lenient one (`got`) must find one fault, at one line for one
// reason, and keep as many stones.
void read_both_ways(const std::string& text, StonesInput& want, StonesInput& got)
{
    StepwiseNumbers model(text);
    want = read_stones_input(model);
    got = stones_input_lenient(text);
    ASSERT_EQ(got.fault.has_value(), want.fault.has_value()) << text;
    if (want.fault) {
        ASSERT_EQ(got.fault->line, want.fault->line) << text;
        ASSERT_EQ(got.fault->why, want.fault->why) << text;
    }
    ASSERT_EQ(got.stones.size(), want.stones.size()) << text;
}

TEST(LenientNumbers, StonesRulesReadAsWithTheStepwiseReading)
{
    std::mt19937 random(25);
    int valid = 0;
    for (int round = 0; round < 5000; ++round) {
        int n = static_cast<int>(random() % 30);
        std::string text = std::to_string(n) + (random() % 2 ? "\r\n" : "\n");
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 3; ++k) {
                text += std::to_string(static_cast<int64_t>(random() % 2000) - (k == 1 ? 10 : 1000));
                text += k < 2 ? (random() % 50 == 0 ? "\n" : " ") : (random() % 2 ? "\r\n" : "\n");
            }
        }
        if (random() % 3 == 0)
            text.insert(random() % (text.size() + 1), random_file(random));
        StonesInput want, got;
        read_both_ways(text, want, got);
        if (::testing::Test::HasFatalFailure())
            return;
        valid += !want.fault;
    }
    // Both kinds of file must be well represented for the test to mean anything.
    EXPECT_GT(valid, 500);
    EXPECT_LT(valid, 4500);
}

// edge_stone: a stone as the bridge meets them in a jury's file, one in
// `rare` at or just past an edge of the rules.
std::string edge_stone(std::mt19937& random, unsigned rare)
{
    static const char* const edges[] = {
        "2147437307 46340 0", "-2147437307 46340 0", "0 0 -2147483648", "2147437308 46340 1",
        "-2147437307 46341 5", "7 -1 3", "2147483647 0 2147483647", "-2147483647 0 -1", "-2147483648 0 0",
        "100 46340 -2147483648", "5 4 000000000000001",
    };
    if (random() % rare == 0)
        return edges[random() % (sizeof edges / sizeof *edges)];
    int64_t radius = static_cast<int64_t>(random() % 46341);
    int64_t centre = static_cast<int64_t>(random() % 4294000000u) - 2147000000;
    int64_t gain = static_cast<int64_t>(random() % 4000000) - 1000000;
    return std::to_string(centre) + " " + std::to_string(radius) + " " + std::to_string(gain);
}

// stones_kept: how many stones a reading of n stones a line keeps: those
// before a stone's own fault, that stone too where it ends the sums, all of
// them where the fault follows the reading.
size_t stones_kept(const StonesInput& in, int n)
{
    if (!in.fault || in.fault->why.rfind("the gains within", 0) == 0 || in.fault->why == "text after the last record")
        return static_cast<size_t>(n);
    int64_t before = in.fault->line - 2;
    if (in.fault->why.rfind("the positive gains", 0) == 0 || in.fault->why.rfind("the negative gains", 0) == 0)
        ++before;
    return static_cast<size_t>(std::max<int64_t>(before, 0));
}

// Whole files of a jury's size, up to 1000 stones about the rules' edges in
// the layouts juries write: the same stones and the same fault at the same
// line through the rules by both readings.
TEST(LenientNumbers, JurySizedStonesFilesReadAsWithTheStepwiseReading)
{
    static const char* const ends[] = {"\n", "\r\n", "\r", " \n"};
    std::mt19937 random(29);
    int valid = 0;
    for (int round = 0; round < 300; ++round) {
        int n = static_cast<int>(random() % 1001);
        const char* end = ends[random() % 4];
        unsigned rare = random() % 2 == 0 ? 100000 : 400;
        std::string text = std::to_string(n) + end;
        for (int i = 0; i < n; ++i)
            text += edge_stone(random, rare) + end;
        bool one_a_line = random() % 4 != 0;
        if (!one_a_line)
            text.insert(random() % (text.size() + 1), plain_token(random) + (random() % 2 ? " " : "\n"));
        StonesInput want, got;
        read_both_ways(text, want, got);
        if (::testing::Test::HasFatalFailure())
            return;
        if (one_a_line) {
            ASSERT_EQ(got.stones.size(), stones_kept(want, n)) << text;
        }
        for (size_t i = 0; i < want.stones.size(); ++i) {
            ASSERT_EQ(got.stones[i].centre, want.stones[i].centre) << "stone " << i + 1;
            ASSERT_EQ(got.stones[i].radius, want.stones[i].radius) << "stone " << i + 1;
            ASSERT_EQ(got.stones[i].gain, want.stones[i].gain) << "stone " << i + 1;
        }
        valid += !want.fault;
    }
    EXPECT_GT(valid, 30);
    EXPECT_LT(valid, 270);
}

}  // namespace
