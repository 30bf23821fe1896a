// The block hulls: a block is beside a line only when every endpoint of its
// segments is strictly on one side, and the hull is tight enough to say so
// for blocks that are.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "block_hulls.h"
#include "segment_boxes.h"
#include "segments.h"

namespace {

int64_t side(const ProbeLine& line, int x, int y) { return line.dx * (y - line.y1) - line.dy * (x - line.x1); }

// sides: -1 or 1 when every endpoint of block blk lies strictly on that side
// of the line, else 0.
int sides(const SegmentTable& table, int blk, const ProbeLine& line)
{
    const SegmentBoxes& b = table.boxes;
    int seen = 0;
    for (int p = blk * SegmentBoxes::block; p < std::min<int>((blk + 1) * SegmentBoxes::block, table.segment_count); ++p) {
        for (int64_t v : {side(line, b.x1[p], b.y1[p]), side(line, b.x2[p], b.y2[p])}) {
            int s = (v > 0) - (v < 0);
            if (s == 0 || (seen != 0 && s != seen))
                return 0;
            seen = s;
        }
    }
    return seen;
}

TEST(BlockHulls, BesideExactlyWhenEveryEndIsOnOneSide)
{
    std::mt19937 rng(3);
    auto table = std::make_unique<SegmentTable>();
    int beside_lines = 0, lines = 0;
    for (int set = 0; set < 300; ++set) {
        // Small grids give collinear and repeated ends; wide ones the whole range.
        const int range = set % 3 == 0 ? 3 : set % 3 == 1 ? 50 : 32767;
        std::uniform_int_distribution<int> coord(-range - (range == 32767), range);
        table->segment_count = static_cast<int16_t>(1 + rng() % 40);
        for (int i = 1; i <= table->segment_count; ++i)
            table->segments[i] = {low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
        open_boxes(*table);
        for (int blk = 0; blk < table->boxes.used_blocks; ++blk) {
            find_hull(table->boxes, blk, table->segment_count);
            for (int k = 0; k < 200; ++k) {
                const Segment probe{low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
                const ProbeLine line = line_of(probe);
                const bool expected = sides(*table, blk, line) != 0;
                ASSERT_EQ(beside(table->boxes, blk, line), expected) << "set " << set << ", block " << blk << ", line " << k;
                beside_lines += expected, ++lines;
            }
        }
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(beside_lines, lines / 10);
    EXPECT_LT(beside_lines, lines * 9 / 10);
}

}  // namespace
