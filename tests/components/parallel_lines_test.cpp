// The parallel-lines shortcut of the numbering: it may only claim a table
// whose segments are pairwise apart by the touch test itself, and the
// numbering through it gives the plain steps' labels. Bundles of parallel
// segments on a small grid, where lines coincide and collinear segments
// overlap, meet end to end or leave a gap, and over the whole 16-bit range,
// where the cross products are largest; some with one segment turned or
// shrunk to a point.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "parallel_lines.h"
#include "segments.h"
#include "stepwise_numbering.h"

namespace {

struct Bundle {
    int n, reach, step;  // segments, coordinates within +-reach, direction entries within +-step
};

// bundle: n segments along one direction (a multiple of it each, so some
// are longer than others), starts in [-reach, reach]; one in four bundles has
// one segment turned or made a point.
std::unique_ptr<SegmentTable> bundle(std::mt19937& rng, const Bundle& b)
{
    auto table = std::make_unique<SegmentTable>();
    auto coord = [&](int r) { return static_cast<int>(rng() % (2 * r + 1)) - r; };
    int dx = coord(b.step), dy = coord(b.step);
    table->segment_count = static_cast<int16_t>(b.n);
    for (int i = 1; i <= b.n; ++i) {
        int k = 1 + static_cast<int>(rng() % 3), x = coord(b.reach), y = coord(b.reach);
        table->segments[i] = {low_16(x), low_16(y), low_16(x + k * dx), low_16(y + k * dy), 0};
    }
    if (rng() % 4 == 0) {
        Segment& odd = table->segments[1 + rng() % static_cast<unsigned>(b.n)];
        if (rng() % 2)
            odd.x2 = odd.x1, odd.y2 = odd.y1;
        else
            odd.x2 = low_16(odd.x2 + 1);
    }
    return table;
}

bool pairwise_apart(const SegmentTable& t)
{
    for (int i = 1; i <= t.segment_count; ++i)
        for (int j = i + 1; j <= t.segment_count; ++j)
            if (segments_touch(t.segments[i], t.segments[j]))
                return false;
    return true;
}

TEST(ParallelLines, ClaimsOnlyApartTablesAndNumbersAsTheSteps)
{
    std::mt19937 rng(26);
    const Bundle bundles[] = {{2, 3, 2}, {6, 4, 2}, {12, 6, 3}, {40, 20, 4}, {200, 17000, 5000}, {1000, 30000, 64}};
    for (const Bundle& b : bundles) {
        int claimed = 0, refused = 0;
        for (int round = 0; round < (b.n >= 200 ? 20 : 2000); ++round) {
            auto table = bundle(rng, b);
            auto steps = std::make_unique<SegmentTable>(*table);
            const std::string name = "bundle of " + std::to_string(b.n) + ", round " + std::to_string(round);
            if (on_distinct_parallel_lines(*table)) {
                ++claimed;
                ASSERT_TRUE(pairwise_apart(*table)) << name;
            } else {
                ++refused;
            }
            number_components(*table);
            number_components_stepwise(*steps);
            ASSERT_EQ(table->component_count, steps->component_count) << name;
            for (int i = 1; i <= b.n; ++i)
                ASSERT_EQ(std::memcmp(&table->segments[i], &steps->segments[i], sizeof(Segment)), 0) << name << ": segment " << i;
        }
        // Both ways must come up, or the rounds tested one of them only.
        EXPECT_GT(claimed, 0) << "bundles of " << b.n;
        EXPECT_GT(refused, 0) << "bundles of " << b.n;
    }
}

TEST(ParallelLines, RefusesWhatMayTouch)
{
    struct Case {
        const char* what;
        std::initializer_list<Segment> segments;
    };
    const Case cases[] = {
        {"one segment", {{0, 0, 1, 1, 0}}},
        {"collinear, end to end", {{0, 0, 1, 1, 0}, {1, 1, 2, 2, 0}}},
        {"collinear with a gap", {{0, 0, 1, 1, 0}, {2, 2, 3, 3, 0}}},
        {"a point beside a parallel", {{0, 0, 1, 1, 0}, {5, 0, 5, 0, 0}}},
        {"two points", {{0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}}},
        {"crossing", {{0, 0, 2, 2, 0}, {0, 2, 2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SegmentTable table{};
        table.segment_count = static_cast<int16_t>(c.segments.size());
        int i = 0;
        for (const Segment& s : c.segments)
            table.segments[++i] = s;
        EXPECT_FALSE(on_distinct_parallel_lines(table)) << c.what;
    }
    SegmentTable apart{};
    apart.segment_count = 2;
    apart.segments[1] = {-32768, -32768, 32767, 32767, 0};
    apart.segments[2] = {-32768, -32767, 32766, 32767, 0};
    EXPECT_TRUE(on_distinct_parallel_lines(apart)) << "the longest diagonals, one step apart";
}

}  // namespace
