// The hulls by the monotone chain: the points sorted by x and then y, a
// lower and an upper chain that drop every point not turning left. Points on
// a chain's straight stretch are dropped too; they lie on the hull between
// two kept corners, so the hull stays the same. A block's hull is found
// from its segments' endpoints; a run's from the corners of the hulls in
// it, whose hull is that of all their points.
#include "block_hulls.h"

#include <algorithm>

namespace {

// Room for the points of the largest node: its two ends a position.
constexpr int point_room = 2 * SegmentBoxes::block * 16;

uint32_t point_key(int16_t x, int16_t y)
{
    return static_cast<uint32_t>(x - INT16_MIN) << 16 | static_cast<uint32_t>(y - INT16_MIN);
}

// store_hull sorts `count` point keys (x and y, offset to unsigned, one
// above the other, so that sorting the plain numbers sorts the points) and
// stores the corners of their hull for the node of the level holding blk.
void store_hull(SegmentBoxes& b, int level, int blk, uint32_t* keys, int count)
{
    std::sort(keys, keys + count);
    // The chains keep points as their keys: x in the high half, y in the low.
    static uint32_t hull[2 * point_room];
    auto x_of = [](uint32_t key) { return static_cast<int64_t>(key >> 16); };
    auto y_of = [](uint32_t key) { return static_cast<int64_t>(key & 0xFFFF); };
    // The cross product of (b - a) and (c - a); the offsets cancel.
    auto turns_left = [&](uint32_t a, uint32_t m, uint32_t c) {
        return (x_of(m) - x_of(a)) * (y_of(c) - y_of(a)) - (y_of(m) - y_of(a)) * (x_of(c) - x_of(a)) > 0;
    };
    int k = 0;
    for (int i = 0; i < count; ++i) {  // lower chain, left to right
        while (k >= 2 && !turns_left(hull[k - 2], hull[k - 1], keys[i]))
            --k;
        hull[k++] = keys[i];
    }
    for (int i = count - 2, lower = k + 1; i >= 0; --i) {  // upper chain, right to left
        while (k >= lower && !turns_left(hull[k - 2], hull[k - 1], keys[i]))
            --k;
        hull[k++] = keys[i];
    }
    // The last point closes the loop on the first; a lone point stays.
    const int corners = std::max(k - 1, 1);
    b.corners[hulls::node_of(level, blk)] = static_cast<int16_t>(corners);
    const int start = hulls::corner_start(level, blk);
    for (int c = 0; c < corners; ++c) {
        b.corner_x[start + c] = static_cast<int16_t>(static_cast<int>(hull[c] >> 16) + INT16_MIN);
        b.corner_y[start + c] = static_cast<int16_t>(static_cast<int>(hull[c] & 0xFFFF) + INT16_MIN);
    }
}

// find_block_hull: the hull of block blk's segments at positions below n;
// false when it has none.
bool find_block_hull(SegmentBoxes& b, int blk, int n)
{
    uint32_t keys[2 * SegmentBoxes::block];
    int count = 0;
    for (int p = blk * SegmentBoxes::block; p < std::min((blk + 1) * SegmentBoxes::block, n); ++p) {
        keys[count++] = point_key(b.x1[p], b.y1[p]);
        keys[count++] = point_key(b.x2[p], b.y2[p]);
    }
    if (count == 0)
        return false;
    store_hull(b, 0, blk, keys, count);
    return true;
}

// find_parent_hull: the hull of the node of a level holding blk, from the
// corners of its children one level down; false unless all of them that
// hold segments have theirs.
bool find_parent_hull(SegmentBoxes& b, int level, int blk, int used_blocks)
{
    static uint32_t keys[point_room];
    int count = 0;
    const int step = 1 << (2 * (level - 1));
    for (int child = hulls::first_block(level, blk); child < hulls::end_block(level, blk) && child < used_blocks; child += step) {
        const int corners = b.corners[hulls::node_of(level - 1, child)];
        if (corners == 0)
            return false;
        const int start = hulls::corner_start(level - 1, child);
        for (int c = 0; c < corners; ++c)
            keys[count++] = point_key(b.corner_x[start + c], b.corner_y[start + c]);
    }
    if (count == 0)
        return false;
    store_hull(b, level, blk, keys, count);
    return true;
}

}  // namespace

void find_run_hull(SegmentBoxes& b, int h, int n)
{
    const int used_blocks = (n + SegmentBoxes::block - 1) / SegmentBoxes::block;
    const int first = h * hulls::blocks_per_run;
    // On a wide table the blocks get hulls of their own (see below); the
    // run's then comes from their few corners.
    if (!b.narrow) {
        for (int blk = first; blk < first + hulls::blocks_per_run && blk < used_blocks; ++blk)
            find_block_hull(b, blk, n);
        find_parent_hull(b, 1, first, used_blocks);
        return;
    }
    static uint32_t keys[point_room];
    int count = 0;
    for (int p = first * SegmentBoxes::block; p < std::min((first + hulls::blocks_per_run) * SegmentBoxes::block, n); ++p) {
        keys[count++] = point_key(b.x1[p], b.y1[p]);
        keys[count++] = point_key(b.x2[p], b.y2[p]);
    }
    if (count > 0)
        store_hull(b, 1, first, keys, count);
}

void find_outer_hull(SegmentBoxes& b, int h, int n)
{
    // On a narrow table a block's own test costs about what its hull's
    // would (block_touch.h), and the blocks have none; elsewhere its far
    // pairs cost far more, and find_run_hull has found them.
    find_parent_hull(b, 2, h * hulls::blocks_per_run, (n + SegmentBoxes::block - 1) / SegmentBoxes::block);
}
