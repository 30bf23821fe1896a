// Hulls: the corners of the convex hull of the endpoints of the segments in
// runs of positions, so that a scan can pass over a run that lies wholly on
// one side of a probe's line. Three levels of runs: a block, four blocks,
// sixteen blocks; a scan tests the largest first, so that on tables of
// parallel segments a probe passes over nearly all of them a run of
// sixteen at a time and tests only the blocks about its own line.
//
// Contracts:
// - Every endpoint of a node's segments lies in the convex hull of the
//   node's corners (the corners are the hull's vertices, in order).
// - Exact for every 16-bit coordinate: the cross products are 64-bit.
#pragma once
#include "segments.h"

namespace hulls {

constexpr int blocks_per_run = 4;  // the blocks of a node, times this, are its parent's

// node_of: the node of level 0..2 that holds block blk.
constexpr int node_of(int level, int blk)
{
    constexpr int b = SegmentBoxes::blocks;
    return level == 0 ? blk : level == 1 ? b + blk / 4 : b + (b + 3) / 4 + blk / 16;
}

// first_block, end_block: the blocks of a node of a level: [first, end).
constexpr int first_block(int level, int blk) { return blk >> (2 * level) << (2 * level); }
constexpr int end_block(int level, int blk) { return first_block(level, blk) + (1 << (2 * level)); }

// corner_start: where the corners of the node of a level holding block blk
// begin, with room for two corners for every position of the node.
constexpr int corner_start(int level, int blk)
{
    return level * 2 * SegmentBoxes::size + first_block(level, blk) * 2 * SegmentBoxes::block;
}

}  // namespace hulls

// find_run_hull fills the hull of run h of four blocks from the segments
// placed in it (positions below n), and on a table that is not narrow the
// hulls of its blocks.
void find_run_hull(SegmentBoxes& boxes, int h, int n);

// find_outer_hull fills the hull of the run of sixteen blocks holding run
// h of four when the hulls of all four runs in it are found.
void find_outer_hull(SegmentBoxes& boxes, int h, int n);

// ProbeLine: the line through a segment, as orientation() sees it.
struct ProbeLine {
    int64_t x1, y1, dx, dy;
};

inline ProbeLine line_of(const Segment& s) { return {s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1}; }

// beside: whether every corner of the node of the level that holds block
// blk, and so every endpoint of its segments, lies strictly on one side of
// the line. Then every segment of the node has both ends strictly on one
// side, and the touch test rejects its pair with the probe. A zero-length
// probe has no sides, and a node whose hull is not found (0 corners) no
// corners: false.
inline bool beside(const SegmentBoxes& b, int level, int blk, const ProbeLine& line)
{
    const int count = b.corners[hulls::node_of(level, blk)];
    if (count <= 0)
        return false;
    const int16_t* x = b.corner_x + hulls::corner_start(level, blk);
    const int16_t* y = b.corner_y + hulls::corner_start(level, blk);
    auto side = [&](int k) { return line.dx * (y[k] - line.y1) - line.dy * (x[k] - line.x1); };
    const int64_t first = side(0);
    if (first == 0)
        return false;
    for (int k = 1; k < count; ++k) {
        const int64_t next = side(k);
        if (next == 0 || (next > 0) != (first > 0))
            return false;
    }
    return true;
}
