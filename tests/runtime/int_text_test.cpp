/*
 * Checks both directions between text and 32-bit integers. A table drives token conversion through
 * signs, base prefixes, limits and malformed input, fixed cases cover the extremes of formatting,
 * and a sweep feeds formatted numbers back through conversion.
 */
#include "int_text.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* token;
    bool converts;
    int32_t value;
};

// Decimal tokens must fit the signed range, while prefixed ones may fill all 32 bits and wrap:
// $FFFFFFFF is -1, and a minus sign before it gives 1.
const TokenCase token_cases[] = {
    // plain decimal
    {"0", true, 0}, {"+5", true, 5}, {"-5", true, -5}, {"007", true, 7}, {"-0", true, 0},
    // base prefixes
    {"$1F", true, 31}, {"$1f", true, 31}, {"&17", true, 15}, {"%101", true, 5}, {"-$10", true, -16},
    // limits
    {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
    {"2147483648", false, 0}, {"-2147483649", false, 0}, {"99999999999999999999", false, 0},
    {"$FFFFFFFF", true, -1}, {"$80000000", true, INT32_MIN}, {"-$FFFFFFFF", true, 1},
    {"$100000000", false, 0}, {"&37777777777", true, -1}, {"%11111111111111111111111111111111", true, -1},
    // malformed
    {"", false, 0}, {"-", false, 0}, {"+", false, 0}, {"$", false, 0}, {"-$", false, 0},
    {"+-5", false, 0}, {"--5", false, 0}, {"$-5", false, 0}, {"12abc", false, 0}, {"1e3", false, 0},
    {"0x1F", false, 0}, {"1.0", false, 0}, {"5,", false, 0}, {"1F", false, 0}, {"&8", false, 0},
    {"%2", false, 0}, {"$G", false, 0}, {"\x1a", false, 0}, {"5\x1a", false, 0},
};

TEST(ConvertToken, Table)
{
    for (const auto& c : token_cases) {
        // No row expects 12345, so finding it afterwards proves that a rejected token left the
        // variable alone.
        int32_t value = 12345;
        EXPECT_EQ(convert_token(c.token, value), c.converts) << "token '" << c.token << "'";
        EXPECT_EQ(value, c.converts ? c.value : 12345) << "token '" << c.token << "'";
    }
}

TEST(IntToText, Extremes)
{
    EXPECT_EQ(int_to_text(0).view(), "0");
    EXPECT_EQ(int_to_text(7).view(), "7");
    EXPECT_EQ(int_to_text(-42).view(), "-42");
    EXPECT_EQ(int_to_text(2147483647).view(), "2147483647");
    EXPECT_EQ(int_to_text(INT32_MIN).view(), "-2147483648");
}

TEST(IntToText, RoundTripsThroughConvert)
{
    // The counter is 64 bits wide because its last step, from 2145986436 to 2149861409, passes
    // INT32_MAX and would overflow an int32_t.
    for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 104729 * 37) {
        int32_t back = 0;
        ASSERT_TRUE(convert_token(int_to_text(static_cast<int32_t>(v)).view(), back));
        EXPECT_EQ(back, v);
    }
}

}  // namespace
