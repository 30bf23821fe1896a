// The lenient reader takes a plain record the fast way and leaves the rest
// to the full reading: over many random files, in every layout and with
// every kind of broken token, it must read exactly as the plain byte-by-byte
// reading below (the reader as it was before the fast way), call by call:
// what each call returns, the values, the record's line and the fault.
// fuzz/lenient_numbers_fuzz.cpp holds it to the same over the fuzzer's bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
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

void expect_same_reading(const std::string& text, std::mt19937& random)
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

TEST(LenientNumbers, ReadsAsTheStepwiseReading)
{
    std::mt19937 random(26);
    for (int round = 0; round < 40000; ++round) {
        std::string text = random_file(random);
        SCOPED_TRACE(::testing::PrintToString(text));
        expect_same_reading(text, random);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Whole stones files, valid and broken, through the task's rules.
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
        StepwiseNumbers model(text);
        StonesInput want = read_stones_input(model), got = stones_input_lenient(text);
        ASSERT_EQ(got.fault.has_value(), want.fault.has_value()) << text;
        if (want.fault) {
            ASSERT_EQ(got.fault->line, want.fault->line) << text;
            ASSERT_EQ(got.fault->why, want.fault->why) << text;
        }
        ASSERT_EQ(got.stones.size(), want.stones.size()) << text;
        valid += !want.fault;
    }
    // Both kinds of file must be well represented for the test to mean anything.
    EXPECT_GT(valid, 500);
    EXPECT_LT(valid, 4500);
}

}  // namespace
