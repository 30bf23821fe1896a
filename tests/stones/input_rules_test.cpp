// The stones input rules under both layouts: the lenient one (a jury's file
// as the bridge takes it) gives the same stones as the strict one for every
// layout the checker reads the same way, refuses what it would read
// differently, and finds each domain rule's fault at the same line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "stones_input.h"

namespace {

std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string fault_text(const StonesInput& in)
{
    return in.fault ? "line " + std::to_string(in.fault->line) + ": " + in.fault->why : "";
}

TEST(StonesInputRules, LenientLayoutsGiveTheWritersStones)
{
    const std::string writer = "3\n0 1 5\n-7 0 -2\n100 46340 2147483000\n";
    StonesInput strict = stones_input_strict(writer);
    ASSERT_EQ(fault_text(strict), "");
    ASSERT_EQ(strict.stones.size(), 3u);
    EXPECT_EQ(strict.stones[2].radius, 46340);
    EXPECT_EQ(strict.stones[1].centre, -7);
    const std::string layouts[] = {
        writer,
        crlf(writer),
        "3\n0 1 5\n-7 0 -2\n100 46340 2147483000",             // no final line end
        "  3 \t\n\n0\t1  5 \r\n-7 0\n-2\n100 46340 2147483000\n\n \n",  // blanks, a stone over two lines
        "3\r0 1 5\r-7 0 -2\r100 46340 2147483000\r",          // lone CRs
        "+3\n00 +1 05\n-7 -0 -2\n100 46340 2147483000\n",      // signs and leading zeros
    };
    for (const std::string& text : layouts) {
        SCOPED_TRACE(text);
        StonesInput lenient = stones_input_lenient(text);
        EXPECT_EQ(fault_text(lenient), "");
        ASSERT_EQ(lenient.stones.size(), strict.stones.size());
        for (size_t i = 0; i < strict.stones.size(); ++i) {
            EXPECT_EQ(lenient.stones[i].centre, strict.stones[i].centre);
            EXPECT_EQ(lenient.stones[i].radius, strict.stones[i].radius);
            EXPECT_EQ(lenient.stones[i].gain, strict.stones[i].gain);
        }
    }
}

TEST(StonesInputRules, LenientFaults)
{
    struct Row {
        const char* name;
        std::string input, fault;
    } rows[] = {
        // What the checker would read as a number or skip
        {"N negative", "-5\n", "line 1: N = -5 is outside 0..1000"},
        {"N beyond 32 bits", "4294967297\n", "line 1: 4294967297 is out of range -2147483648..2147483647"},
        {"empty file", "", "line 1: the file ends where an integer is due: expected 1, found 0"},
        {"blank lines only", "\n\r\n \n", "line 4: the file ends where an integer is due: expected 1, found 0"},
        {"last number missing at the end", "2\n0 1 5\n3 1", "line 3: the file ends where an integer is due: expected 3, found 2"},
        {"a stone missing", "2\r\n0 1 5\r\n", "line 3: the file ends where an integer is due: expected 3, found 0"},
        {"a number the checker skips", "1\n0 1 5 7\n", "line 2: text after the record's last integer on its line (the checker skips it)"},
        {"a stone on N's line", "1 0 1 5\n", "line 1: text after the record's last integer on its line (the checker skips it)"},
        {"a stone more than N", "1\n0 1 5\n\n2 1 5\n", "line 4: text after the last record"},
        {"not a number", "1\n0 1 x\n", "line 2: \"x\" is not a decimal integer"},
        {"hexadecimal", "1\n0 1 $1F\n", "line 2: \"$1F\" is not a decimal integer"},
        {"end-of-file byte", "1\n0 1 5\x1A\n", "line 2: \"5\x1A\" is not a decimal integer"},
        {"a token the checker splits", "1\n0 1 " + std::string(256, '0') + "\n", "line 2: a token of more than 255 bytes"},
        // The domain, at the line of the stone that breaks it
        {"radius negative after a CR LF blank line", "1\r\n\r\n0 -1 5\r\n", "line 3: radius -1 is negative"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(fault_text(stones_input_lenient(r.input)), r.fault);
    }
}

// Each domain rule finds the same fault in either layout.
TEST(StonesInputRules, DomainRulesAlikeInBothLayouts)
{
    const std::string inputs[] = {
        "1001\n",
        "1\n0 46341 0\n",
        "1\n2147483647 1 0\n",
        "1\n-2147483647 1 0\n",
        "3\n6 0 -5\n7 3 1\n5 5 2147483647\n",
        "2\n0 0 -2147483648\n5 0 -1\n",
        "2\n0 0 -2147483000\n0 100 0\n",
    };
    for (const std::string& text : inputs) {
        SCOPED_TRACE(text);
        std::string strict = fault_text(stones_input_strict(text));
        EXPECT_NE(strict, "");
        EXPECT_EQ(fault_text(stones_input_lenient(crlf(text))), strict);
    }
}

// The value-alone rule against the plain pairwise sum, on small random
// tables with nested, equal and touching stones: one gain near -2^31, the
// others small and positive, so that the rule holds for some stones and
// breaks for others by a few units.
TEST(StonesInputRules, ValueAloneMatchesThePairwiseSum)
{
    std::mt19937 random(16);
    int broken = 0;
    for (int round = 0; round < 3000; ++round) {
        int n = 1 + static_cast<int>(random() % 12);
        std::vector<InputStone> stones;
        std::string text = std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) {
            int64_t gain = i == 0 ? INT32_MIN + static_cast<int64_t>(random() % 20) : static_cast<int64_t>(random() % 6);
            stones.push_back({static_cast<int64_t>(random() % 9), static_cast<int64_t>(random() % 5), gain});
            text += std::to_string(stones.back().centre) + " " + std::to_string(stones.back().radius) + " " +
                    std::to_string(gain) + "\n";
        }
        std::string expected;
        for (size_t b = 0; b < stones.size() && expected.empty(); ++b) {
            int64_t inside = 0;
            for (const InputStone& d : stones)
                if (stones[b].left() <= d.left() && d.right() <= stones[b].right())
                    inside += d.gain;
            int64_t alone = inside - stones[b].radius * stones[b].radius;
            if (alone < INT32_MIN)
                expected = "line " + std::to_string(b + 2) +
                           ": the gains within this stone less its radius squared come to " + std::to_string(alone) +
                           ", below -2147483648";
        }
        broken += !expected.empty();
        ASSERT_EQ(fault_text(stones_input_strict(text)), expected) << text;
    }
    EXPECT_GT(broken, 300);
    EXPECT_LT(broken, 2700);
}

}  // namespace

// Where all negative gains less the largest radius squared stay in range no
// stone can break the value-alone rule, and the sweep is spared: around
// that bound (wide stones, negative gains adding up near -87648) the rule
// must still find each broken stone as the pairwise sum does.
TEST(StonesInputRules, ValueAloneAroundTheBoundWhereNoStoneCanBreakIt)
{
    std::mt19937 random(21);
    int broken = 0;
    for (int round = 0; round < 3000; ++round) {
        int n = 1 + static_cast<int>(random() % 6);
        std::vector<InputStone> stones;
        std::string text = std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) {
            const int64_t radii[] = {0, 7, 46339, 46340};
            int64_t radius = radii[random() % 4];
            int64_t gain = -static_cast<int64_t>(random() % 60000);
            stones.push_back({static_cast<int64_t>(random() % 5) * 30000, radius, gain});
            text += std::to_string(stones.back().centre) + " " + std::to_string(radius) + " " + std::to_string(gain) +
                    "\n";
        }
        std::string expected;
        for (size_t b = 0; b < stones.size() && expected.empty(); ++b) {
            int64_t inside = 0;
            for (const InputStone& d : stones)
                if (stones[b].left() <= d.left() && d.right() <= stones[b].right())
                    inside += d.gain;
            int64_t alone = inside - stones[b].radius * stones[b].radius;
            if (alone < INT32_MIN)
                expected = "line " + std::to_string(b + 2) +
                           ": the gains within this stone less its radius squared come to " + std::to_string(alone) +
                           ", below -2147483648";
        }
        broken += !expected.empty();
        ASSERT_EQ(fault_text(stones_input_lenient(text)), expected) << text;
    }
    EXPECT_GT(broken, 100);
    EXPECT_LT(broken, 2900);
}

// With few negative gains the sums of those within each stone can spare the
// sweep: around that count (up to 16 negatives, one of them near -2^31 at a
// point, wide stones around it) and on both sides of the bound, the rule must
// still find the first broken stone as the pairwise sum does.
TEST(StonesInputRules, ValueAloneAroundTheFewNegativesThatSpareTheSweep)
{
    std::mt19937 random(26);
    int broken = 0;
    for (int round = 0; round < 1500; ++round) {
        int n = 2 + static_cast<int>(random() % 60);
        int negatives = static_cast<int>(random() % 17);
        std::vector<InputStone> stones;
        std::string text = std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) {
            int64_t radius = static_cast<int64_t>(random() % 3) * 20000;
            int64_t gain = i == 0 ? INT32_MIN + 100 + static_cast<int64_t>(random() % 2000000000)
                           : i < negatives ? -static_cast<int64_t>(random() % 3)
                                           : static_cast<int64_t>(random() % 4);
            stones.push_back({static_cast<int64_t>(random() % 7) * 15000, i == 0 ? 0 : radius, gain});
            text += std::to_string(stones.back().centre) + " " + std::to_string(stones.back().radius) + " " +
                    std::to_string(gain) + "\n";
        }
        std::string expected;
        for (size_t b = 0; b < stones.size() && expected.empty(); ++b) {
            int64_t inside = 0;
            for (const InputStone& d : stones)
                if (stones[b].left() <= d.left() && d.right() <= stones[b].right())
                    inside += d.gain;
            int64_t alone = inside - stones[b].radius * stones[b].radius;
            if (alone < INT32_MIN)
                expected = "line " + std::to_string(b + 2) +
                           ": the gains within this stone less its radius squared come to " + std::to_string(alone) +
                           ", below -2147483648";
        }
        broken += !expected.empty();
        ASSERT_EQ(fault_text(stones_input_lenient(text)), expected) << text;
    }
    EXPECT_GT(broken, 100);
    EXPECT_LT(broken, 1450);
}
