// The components input validator: every format and domain rule, a row per
// rule and per edge, with the line and reason it reports. On every valid row
// the checker runs too and judges the solver's answer "Korras".
#include <gtest/gtest.h>

#include <string>

#include "../support/task_tools.h"

namespace {

struct Row {
    const char* name;
    std::string input;
    const char* message;  // nullptr: valid (exit 42); else the whole message (exit 43)
};

const Row rows[] = {
    // Format
    {"no segments", "0\n", nullptr},
    {"one segment", "1\n0 0 1 1\n", nullptr},
    {"zero length", "1\n5 5 5 5\n", nullptr},
    {"empty file", "", "line 1: missing: the file ends before this line\n"},
    {"no line feed at the end", "1\n0 0 1 1", "line 2: the last line does not end with a line feed\n"},
    {"carriage returns", "1\n0 0 1 1\r\n", "line 2: a carriage return (lines end with a line feed alone)\n"},
    {"two spaces", "1\n0 0  1 1\n", "line 2: an empty field (two spaces, or a space at either end of the line)\n"},
    {"not a number", "1\n0 0 1 x\n", "line 2: \"x\" is not a decimal integer\n"},
    {"leading zero", "1\n0 0 1 007\n", "line 2: \"007\" has a leading zero\n"},
    {"a number short", "1\n0 0 1\n", "line 2: expected 4 integers, found 3\n"},
    {"a number over", "1\n0 0 1 1 1\n", "line 2: expected 4 integers, found 5\n"},
    {"fewer lines than N", "2\n0 0 1 1\n", "line 3: missing: the file ends before this line\n"},
    {"a line after", "1\n0 0 1 1\n2 2 3 3\n", "line 3: text after the last line\n"},
    {"N negative", "-3\n", "line 1: N = -3 is outside 0..1000\n"},
    {"N above 1000", "1001\n", "line 1: N = 1001 is outside 0..1000\n"},
    {"N that wraps to 1 in 16 bits", "65537\n0 0 1 1\n", "line 1: N = 65537 is outside 0..1000\n"},
    // Coordinates: the checker keeps the low 16 bits, so beyond them it would
    // judge another input.
    {"corners of the range", "2\n-32768 -32768 32767 32767\n-32768 32767 32767 -32768\n", nullptr},
    {"the edges at plus and minus 32767", "2\n-32767 32767 32767 32767\n32767 -32767 32767 32767\n", nullptr},
    {"x above", "1\n32768 0 0 0\n", "line 2: 32768 is out of range -32768..32767\n"},
    {"y below", "1\n0 -32769 0 0\n", "line 2: -32769 is out of range -32768..32767\n"},
    {"wraps onto another point", "1\n0 0 65539 4\n", "line 2: 65539 is out of range -32768..32767\n"},
};

TEST(ComponentsValidator, Rules)
{
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        expect_validator_says("components", r.input, r.message, "Korras\r\n");
    }
}

TEST(ComponentsValidator, LargestInput)
{
    std::string input = "1000\n";
    for (int i = 0; i < 1000; ++i)
        input += std::to_string(i * 30 - 15000) + " -32768 " + std::to_string(i * 30 - 14990) + " 32767\n";
    EXPECT_EQ(run_tool_messages("components_validate", input).exit_code, 42);
    Judged j = solve_and_check("components", input);
    EXPECT_EQ(j.checker.out, "Korras\r\n");
    EXPECT_EQ(run_tool_messages("components_validate", input + "0 0 1 1\n").out, "line 1002: text after the last line\n");
}

// --limits: the statistics a test plan is held to, each limit at its very
// value and one step inside it; an invalid input says no statistics.
TEST(ComponentsValidator, LimitsReached)
{
    struct Case {
        const char* name;
        std::string input, out;
    };
    const Case cases[] = {
        {"no segments", "0\n", "n=0\nn-min\n"},
        {"inside every limit", "1\n0 0 1 1\n", "n=1\n"},
        {"the range's edges", "1\n-32768 0 32767 0\n", "n=1\ncoordinate-min\ncoordinate-max\n"},
        {"a step inside them", "1\n-32767 0 32766 0\n", "n=1\n"},
        {"the near subtask's edges", "1\n-10000 5 7 10000\n", "n=1\nnear-min\nnear-max\n"},
        {"beyond the near edges", "1\n-10001 5 7 10001\n", "n=1\n"},
        {"a segment of length zero", "2\n3 3 3 3\n0 0 1 1\n", "n=2\nzero-length\n"},
        {"crossing", "2\n0 0 2 2\n0 2 2 0\n", "n=2\ncrossing\n"},
        {"an end on the other", "2\n0 0 4 0\n2 0 2 3\n", "n=2\nend-on\n"},
        {"end to end", "2\n0 0 4 0\n4 0 4 3\n", "n=2\nend-to-end\n"},
        {"overlapping on one line", "2\n0 0 4 0\n2 0 6 0\n", "n=2\nend-on\noverlap\n"},
        {"on one line, one point in common", "2\n0 0 4 0\n4 0 6 0\n", "n=2\nend-to-end\n"},
        {"on one line, apart", "2\n0 0 4 0\n5 0 6 0\n", "n=2\n"},
        {"invalid", "1\n0 0 32768 0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_tool("components_validate", c.input, {"--limits"}).out, c.out);
    }
}

}  // namespace
