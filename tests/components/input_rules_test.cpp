// The components input rules under both layouts: the lenient one (a jury's
// file as the bridge takes it) gives the writer's segments in any layout the
// checker reads the same way and refuses what the checker would cut to 16
// bits or read differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "components_input.h"
#include "../support/stepwise_numbers.h"

namespace {

std::string fault_text(const ComponentsInput& in)
{
    return in.fault ? "line " + std::to_string(in.fault->line) + ": " + in.fault->why : "";
}

TEST(ComponentsInputRules, LenientLayoutsGiveTheWritersSegments)
{
    const std::string layouts[] = {
        "2\n-32768 0 1 1\n5 5 32767 -1\n",
        "2\r\n-32768 0 1 1\r\n5 5 32767 -1",
        "\n 2\n\n-32768\t0\n1 1\r\n5 5 32767 -1 \n\n",
    };
    for (const std::string& text : layouts) {
        SCOPED_TRACE(text);
        ComponentsInput in = components_input_lenient(text);
        EXPECT_EQ(fault_text(in), "");
        ASSERT_EQ(in.segments.size(), 2u);
        EXPECT_EQ(in.segments[0].x1, -32768);
        EXPECT_EQ(in.segments[1].x2, 32767);
        EXPECT_EQ(in.segments[1].y2, -1);
    }
    EXPECT_FALSE(components_input_strict("2\n-32768 0 1 1\n5 5 32767 -1\n").fault);
}

TEST(ComponentsInputRules, LenientFaults)
{
    struct Row {
        const char* name;
        std::string input, fault;
    } rows[] = {
        {"a count that reads as 3 in 16 bits", "65539\n", "line 1: N = 65539 is outside 0..1000"},
        {"a coordinate that reads as 3", "1\r\n0 0 65539 4\r\n", "line 2: 65539 is out of range -32768..32767"},
        {"blank lines only", "\n\n", "line 3: the file ends where an integer is due: expected 1, found 0"},
        {"last number missing at the end", "1\n0 0 1", "line 2: the file ends where an integer is due: expected 4, found 3"},
        {"a segment more than N", "1\n0 0 1 1\n2 2 3 3\n", "line 3: text after the last record"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(fault_text(components_input_lenient(r.input)), r.fault);
    }
}

// coordinate: mostly within the range, one in 50 at or past its edges,
// and now and then with leading zeros or a plus sign.
std::string coordinate(std::mt19937& random)
{
    static const char* const edges[] = {"32767", "-32768", "32768", "-32769", "65539", "+32767", "-032768", "-0"};
    if (random() % 50 == 0)
        return edges[random() % (sizeof edges / sizeof *edges)];
    std::string digits = std::to_string(random() % 32768);
    std::string sign = random() % 2 == 0 ? "-" : random() % 20 == 0 ? "+" : "";
    return sign + (random() % 20 == 0 ? "00" : "") + digits;
}

// Whole files of up to 1000 segments in the layouts juries write, with a
// piece now and then that breaks them: the bridge's reading gives the same
// segments and the same fault at the same line as the stepwise reading.
TEST(ComponentsInputRules, LenientReadsAsTheStepwiseReading)
{
    static const char* const gaps[] = {" ", " ", "\t", "  ", " \t"};
    static const char* const ends[] = {"\n", "\r\n", "\r", " \n", "\t\r\n"};
    static const char* const pieces[] = {"x", "1x", "\n", " 5", "\r", "123456789012345", "", "+-", "\x1A"};
    std::mt19937 random(31);
    int valid = 0;
    for (int round = 0; round < 600; ++round) {
        int n = static_cast<int>(random() % 1001);
        const char* end = ends[random() % (sizeof ends / sizeof *ends)];
        bool edgy = random() % 2 == 0;
        std::string text = std::to_string(n) + end;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 4; ++k) {
                if (k > 0)
                    text += gaps[random() % (sizeof gaps / sizeof *gaps)];
                text += edgy ? coordinate(random) : std::to_string(static_cast<int>(random() % 65536) - 32768);
            }
            text += end;
        }
        bool one_a_line = random() % 3 != 0;
        if (!one_a_line)
            text.insert(random() % (text.size() + 1), pieces[random() % (sizeof pieces / sizeof *pieces)]);
        StepwiseNumbers model(text);
        ComponentsInput want = read_components_input(model), got = components_input_lenient(text);
        ASSERT_EQ(fault_text(got), fault_text(want)) << text;
        ASSERT_EQ(got.segments.size(), want.segments.size()) << text;
        // With a segment a line, a fault at segment k's line (k + 1) keeps
        // the k - 1 before it.
        if (one_a_line) {
            int64_t line = want.fault ? want.fault->line : n + 2;
            ASSERT_EQ(got.segments.size(), static_cast<size_t>(std::clamp<int64_t>(line - 2, 0, n))) << text;
        }
        for (size_t i = 0; i < want.segments.size(); ++i) {
            const InputSegment &g = got.segments[i], &w = want.segments[i];
            ASSERT_TRUE(g.x1 == w.x1 && g.y1 == w.y1 && g.x2 == w.x2 && g.y2 == w.y2) << "segment " << i + 1;
        }
        valid += !want.fault;
    }
    EXPECT_GT(valid, 100);
    EXPECT_LT(valid, 500);
}

}  // namespace
