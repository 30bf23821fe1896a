// The stones input validator: every format and domain rule, a row per rule
// and per edge, with the line and reason it reports. Where the rule is the
// checker's own limit, the checker is run on the same input: on the valid
// side it judges the solver's answer "OK", on the invalid side it stops with
// run-time error 215.
#include <gtest/gtest.h>

#include <string>

#include "../support/task_tools.h"

namespace {

// The message alone decides which checks a row gets: nullptr sends the input on through the solver
// and the checker, while a text is compared whole with the validator's output. checker_stops is
// read only when message is set, so a refused row that leaves it false says nothing about how the
// checker takes that input.
struct Row {
    const char* name;
    std::string input;
    const char* message;  // nullptr: valid (exit 42); else the whole message (exit 43)
    bool checker_stops = false;
};

const Row rows[] = {
    // Format
    {"no stones", "0\n", nullptr},
    {"one stone", "1\n0 1 5\n", nullptr},
    {"empty file", "", "line 1: missing: the file ends before this line\n"},
    {"no line feed at the end", "1\n0 1 5", "line 2: the last line does not end with a line feed\n"},
    {"carriage returns", "1\r\n0 1 5\r\n", "line 1: a carriage return (lines end with a line feed alone)\n"},
    {"two spaces", "1\n0  1 5\n", "line 2: an empty field (two spaces, or a space at either end of the line)\n"},
    {"space at the start", "1\n 0 1 5\n", "line 2: an empty field (two spaces, or a space at either end of the line)\n"},
    {"space at the end", "1\n0 1 5 \n", "line 2: an empty field (two spaces, or a space at either end of the line)\n"},
    {"tab", "1\n0\t1 5\n", "line 2: \"0\t1\" is not a decimal integer\n"},
    {"plus sign", "1\n+1 1 5\n", "line 2: \"+1\" is not a decimal integer\n"},
    {"leading zero", "1\n01 1 5\n", "line 2: \"01\" has a leading zero\n"},
    {"minus zero", "1\n-0 1 5\n", "line 2: \"-0\" is written 0\n"},
    {"beyond 32 bits", "1\n2147483648 0 0\n", "line 2: 2147483648 is out of range -2147483648..2147483647\n"},
    {"many digits", "1\n0 0 99999999999999999999\n", "line 2: 99999999999999999999 is out of range -2147483648..2147483647\n"},
    {"two stones on N's line", "1 2\n0 1 5\n", "line 1: expected 1 integer, found 2\n"},
    {"a number short", "1\n0 1\n", "line 2: expected 3 integers, found 2\n"},
    {"a number over", "1\n0 1 5 7\n", "line 2: expected 3 integers, found 4\n"},
    {"fewer lines than N", "2\n0 1 5\n", "line 3: missing: the file ends before this line\n"},
    {"an empty line after", "1\n0 1 5\n\n", "line 3: text after the last line\n"},
    {"N negative", "-1\n", "line 1: N = -1 is outside 0..1000\n"},
    {"N above 1000", "1001\n", "line 1: N = 1001 is outside 0..1000\n"},
    // Radius
    {"radius negative", "1\n0 -1 5\n", "line 2: radius -1 is negative\n"},
    {"radius squared fits", "1\n0 46340 2147395600\n", nullptr},
    {"radius squared does not fit", "1\n0 46341 0\n", "line 2: radius 46341 is above 46340: its square leaves 32 bits\n", true},
    // Ends
    {"right end at the top", "1\n2147483646 1 0\n", nullptr},
    {"right end beyond", "1\n2147483647 1 0\n", "line 2: right end 2147483648 is above 2147483647\n", true},
    {"left end just above the bottom", "1\n-2147483646 1 0\n", nullptr},
    {"left end at the bottom", "1\n-2147483647 1 0\n", "line 2: left end -2147483648 is below -2147483647\n", true},
    // Sums of gains
    {"positive gains just fit", "2\n0 0 2147483646\n0 0 1\n", nullptr},
    {"positive gains within a stone", "2\n0 0 2147483647\n0 0 1\n", "line 3: the positive gains so far add up to 2147483648, above 2147483647\n", true},
    {"positive gains across stones", "2\n0 0 2147483647\n5 0 1\n", "line 3: the positive gains so far add up to 2147483648, above 2147483647\n", true},
    {"running shared sum", "3\n6 0 -5\n7 3 1\n5 5 2147483647\n", "line 4: the positive gains so far add up to 2147483648, above 2147483647\n", true},
    {"negative gains just fit", "2\n0 0 -2147483647\n5 0 -1\n", nullptr},
    {"negative gains beyond", "2\n0 0 -2147483648\n5 0 -1\n", "line 3: the negative gains so far add up to -2147483649, below -2147483648\n"},
    // A stone's value alone
    {"value alone just fits", "1\n0 1 -2147483647\n", nullptr},
    {"value alone beyond", "1\n0 1 -2147483648\n", "line 2: the gains within this stone less its radius squared come to -2147483649, below -2147483648\n", true},
    {"value alone of an outer stone", "2\n0 0 -2147483000\n0 100 0\n", "line 3: the gains within this stone less its radius squared come to -2147493000, below -2147483648\n", true},
};

TEST(StonesValidator, Rules)
{
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The verdict matters only for rows without a message; for the others the helper stops
        // after comparing the exit code and the text.
        expect_validator_says("stones", r.input, r.message, "v\x84ljundafaili lugemine...\r\n...loetud\r\nOK\r\n");
        if (r.message && r.checker_stops) {
            TempDir dir;
            dir.write("input", r.input);
            // The solver is not run on a refused input, so a fixed answer gives the checker its
            // second file. Both names are relative and resolve because the child starts in dir.
            dir.write("answer", "0\n");
            // run_child leaves exit_code at -1 when a signal ends the child or it never starts, so
            // 215 can only come from an exit of the checker itself.
            EXPECT_EQ(run_child({tool("stones_check"), "input", "answer"}, dir.path().string()).exit_code, 215);
        }
    }
}

TEST(StonesValidator, LargestInput)
{
    std::string input = "1000\n";
    // Stone i covers 10i - 4 to 10i + 4, which leaves a gap of 2 before the next one, and the
    // gains add up to just 7000. N is therefore the one value here that sits at a limit.
    for (int i = 0; i < 1000; ++i)
        input += std::to_string(i * 10) + " 4 7\n";
    EXPECT_EQ(run_tool_messages("stones_validate", input).exit_code, 42);
    std::string short_last = input.substr(0, input.size() - 3) + "\n";
    EXPECT_EQ(run_tool_messages("stones_validate", short_last).out, "line 1001: expected 3 integers, found 2\n");
    EXPECT_EQ(run_tool_messages("stones_validate", input + "0 4 7\n").out, "line 1002: text after the last line\n");
}

// --limits: the statistics a test plan is held to, each limit at its very
// value and one step inside it; an invalid input says no statistics.
TEST(StonesValidator, LimitsReached)
{
    struct Case {
        const char* name;
        std::string input, out;
    };
    // The n= line comes first, then a name for each limit or relation met. In the gain sums case
    // 2147483646 + 1 reaches the upper limit, while the single gain -2147483648 with radius 0
    // reaches both gains-min and value-min. The pairs of radius 5 differ only in the second
    // centre: 9 overlaps, 10 shares the point 5, and 11 leaves a gap and adds no name.
    const Case cases[] = {
        {"no stones", "0\n", "n=0\nn-min\n"},
        {"inside every limit", "1\n0 1 5\n", "n=1\n"},
        {"radius 0 and 46340", "2\n0 0 1\n1000000 46340 0\n", "n=2\nradius-min\nradius-max\n"},
        {"radius 46339", "1\n0 46339 0\n", "n=1\n"},
        {"both ends at the edges", "2\n-2147483646 1 0\n2147483646 1 0\n", "n=2\nend-min\nend-max\n"},
        {"ends a step inside", "2\n-2147483645 1 0\n2147483645 1 0\n", "n=2\n"},
        {"gain sums at both limits", "3\n0 0 2147483646\n5 0 1\n9 0 -2147483648\n",
         "n=3\nradius-min\ngains-max\ngains-min\nvalue-min\n"},
        {"a stone's value alone at the limit", "1\n0 1 -2147483647\n", "n=1\nvalue-min\n"},
        {"a value a step inside", "1\n0 1 -2147483646\n", "n=1\n"},
        {"one within another", "2\n0 5 1\n1 2 1\n", "n=2\nnested\n"},
        {"the same interval", "2\n0 5 1\n0 5 1\n", "n=2\nequal\n"},
        {"end to end", "2\n0 5 1\n10 5 1\n", "n=2\ntouching\n"},
        {"overlapping", "2\n0 5 1\n9 5 1\n", "n=2\noverlap\n"},
        {"a gap between", "2\n0 5 1\n11 5 1\n", "n=2\n"},
        {"invalid", "1\n0 46341 0\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // run_tool collects standard output alone, so the invalid case expects an empty string
        // even though a message goes to standard error.
        EXPECT_EQ(run_tool("stones_validate", c.input, {"--limits"}).out, c.out);
    }
    std::string largest = "1000\n";
    for (int i = 0; i < 1000; ++i)
        largest += std::to_string(i * 10) + " 4 7\n";
    EXPECT_EQ(run_tool("stones_validate", largest, {"--limits"}).out, "n=1000\nn-max\n");
    // With --limits this same input prints n=0 and n-min, so the empty output shows that another
    // flag does not turn the statistics on.
    EXPECT_EQ(run_tool("stones_validate", "0\n", {"--other"}).out, "");  // a judge's flag: the plain check
}

}  // namespace
