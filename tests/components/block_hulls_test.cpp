// The hulls: a run of positions is beside a line exactly when every endpoint
// of its segments is strictly on one side.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "block_hulls.h"
#include "segment_boxes.h"
#include "segments.h"

namespace {

int64_t side(const ProbeLine& line, int x, int y) { return line.dx * (y - line.y1) - line.dy * (x - line.x1); }

// sides: -1 or 1 when every endpoint of run h lies strictly on that side
// of the line, else 0.
int sides(const SegmentTable& table, int h, const ProbeLine& line)
{
    const SegmentBoxes& b = table.boxes;
    int seen = 0;
    constexpr int span = SegmentBoxes::hull_span;
    for (int p = h * span; p < std::min<int>((h + 1) * span, table.segment_count); ++p) {
        for (int64_t v : {side(line, b.x1[p], b.y1[p]), side(line, b.x2[p], b.y2[p])}) {
            int s = (v > 0) - (v < 0);
            if (s == 0 || (seen != 0 && s != seen))
                return 0;
            seen = s;
        }
    }
    return seen;
}

TEST(Hulls, BesideExactlyWhenEveryEndIsOnOneSide)
{
    std::mt19937 rng(3);
    auto table = std::make_unique<SegmentTable>();
    int beside_lines = 0, lines = 0;
    for (int set = 0; set < 300; ++set) {
        // Small grids give collinear and repeated ends; wide ones the whole range.
        const int range = set % 3 == 0 ? 3 : set % 3 == 1 ? 50 : 32767;
        std::uniform_int_distribution<int> coord(-range - (range == 32767), range);
        table->segment_count = static_cast<int16_t>(1 + rng() % 150);
        for (int i = 1; i <= table->segment_count; ++i)
            table->segments[i] = {low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
        open_boxes(*table);
        for (int h = 0; h * SegmentBoxes::hull_span < table->segment_count; ++h) {
            find_hull(table->boxes, h, table->segment_count);
            for (int k = 0; k < 200; ++k) {
                const Segment probe{low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
                const ProbeLine line = line_of(probe);
                const bool expected = sides(*table, h, line) != 0;
                ASSERT_EQ(beside(table->boxes, h, line), expected) << "set " << set << ", run " << h << ", line " << k;
                beside_lines += expected, ++lines;
            }
        }
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(beside_lines, lines / 20);
    EXPECT_LT(beside_lines, lines * 9 / 10);
}

}  // namespace
