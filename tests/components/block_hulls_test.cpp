// The hulls: a node of positions is beside a line exactly when every
// endpoint of its segments is strictly on one side, at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "block_hulls.h"
#include "segment_boxes.h"
#include "segments.h"

namespace {

int64_t side(const ProbeLine& line, int x, int y) { return line.dx * (y - line.y1) - line.dy * (x - line.x1); }

// sides: -1 or 1 when every endpoint of the positions [from, to) lies
// strictly on that side of the line, else 0.
int sides(const SegmentBoxes& b, int from, int to, const ProbeLine& line)
{
    int seen = 0;
    for (int p = from; p < to; ++p) {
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
    int beside_lines[SegmentBoxes::hull_levels] = {}, lines[SegmentBoxes::hull_levels] = {};
    for (int set = 0; set < 300; ++set) {
        // Small grids give collinear and repeated ends; wide ones the whole
        // range, where the blocks get hulls too.
        const int range = set % 3 == 0 ? 3 : set % 3 == 1 ? 50 : 32767;
        std::uniform_int_distribution<int> coord(-range - (range == 32767), range);
        const int n = set % 10 == 0 ? max_segments : 1 + static_cast<int>(rng() % 400);
        table->segment_count = static_cast<int16_t>(n);
        for (int i = 1; i <= n; ++i)
            table->segments[i] = {low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
        open_boxes(*table);
        SegmentBoxes& b = table->boxes;
        const int used_blocks = (n + SegmentBoxes::block - 1) / SegmentBoxes::block;
        // The runs in another order than the positions', so that a run of
        // sixteen is found when its last run of four is.
        for (int h = (used_blocks + 3) / 4 - 1; h >= 0; --h) {
            find_run_hull(b, h, n);
            find_outer_hull(b, h, n);
        }
        // A narrow table's blocks get no hulls of their own.
        for (int level = b.narrow ? 1 : 0; level < SegmentBoxes::hull_levels; ++level) {
            for (int blk = 0; blk < used_blocks; blk = hulls::end_block(level, blk)) {
                ASSERT_GT(b.corners[hulls::node_of(level, blk)], 0) << "set " << set << ", level " << level << ", block " << blk;
                const int from = blk * SegmentBoxes::block;
                const int to = std::min(n, hulls::end_block(level, blk) * SegmentBoxes::block);
                for (int k = 0; k < 40; ++k) {
                    // Half the lines from ten times the table's range, more often beside it.
                    auto at = [&] { return low_16(k % 2 ? coord(rng) : std::clamp(coord(rng) * 10, -32768, 32767)); };
                    const Segment probe{at(), at(), at(), at(), 0};
                    const ProbeLine line = line_of(probe);
                    const bool expected = sides(b, from, to, line) != 0;
                    ASSERT_EQ(beside(b, level, blk, line), expected) << "set " << set << ", level " << level << ", block " << blk;
                    beside_lines[level] += expected, ++lines[level];
                }
            }
        }
    }
    // Both answers must be common at every level, or the comparison proves little.
    for (int level = 0; level < SegmentBoxes::hull_levels; ++level) {
        EXPECT_GT(beside_lines[level], lines[level] / 20) << "level " << level;
        EXPECT_LT(beside_lines[level], lines[level] * 9 / 10) << "level " << level;
    }
}

}  // namespace
