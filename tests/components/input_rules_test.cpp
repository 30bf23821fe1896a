// The components input rules under both layouts: the lenient one (a jury's
// file as the bridge takes it) gives the writer's segments in any layout the
// checker reads the same way and refuses what the checker would cut to 16
// bits or read differently.
#include <gtest/gtest.h>

#include <string>

#include "components_input.h"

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

}  // namespace
