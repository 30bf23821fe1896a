// Segments in the plane, the touch test, and component numbering.
//
// Contracts:
// - Every coordinate and number is a 16-bit signed value; what is read as a
//   32-bit integer keeps its low 16 bits (low_16), with no range check.
// - A SegmentTable is a fixed table: entries 1..segment_count are used,
//   entry 0 never; nothing allocates.
// - The touch test is exact for every 16-bit coordinate.
#pragma once
#include <cstdint>

constexpr int16_t max_segments = 1000;

struct Segment {
    int16_t x1, y1, x2, y2;
    int16_t component;  // -1 while not yet labelled, then 1..component_count
};

// SegmentBoxes: the segments of positive length in the order of their
// boxes' left edges (by strips of x, segment_boxes.cpp), or where that
// leaves blocks as large as the table, of their centres in the Z order
// (the points are labelled apart, PointRoom); one array per field, each
// segment's label beside it. Neighbours in that order lie
// close, so the boxes of a block's segments are small, and the touch test
// runs over eight positions at once (block_touch.h), a block of sixteen per
// step of the scan. Positions past the last segment are padding, labelled
// 0, so they are never candidates.
struct SegmentBoxes {
    static constexpr int block = 16;
    static constexpr int blocks = (max_segments + block - 1) / block;
    static constexpr int size = blocks * block;
    alignas(16) int16_t lo_x[size], hi_x[size], lo_y[size], hi_y[size];
    alignas(16) int16_t x1[size], y1[size], x2[size], y2[size];
    alignas(16) int16_t turn[2 * size];  // -(x2 - x1), y2 - y1 of each position, paired
    alignas(16) int16_t label[size];     // component of the segment; padding 0
    int16_t segment[size];               // the segment at each position
    int16_t position[max_segments + 1];  // the position of each segment
    // The hulls of runs of positions (block_hulls.h), at three levels: a
    // block, a run of four blocks, a run of sixteen. Node numbers count the
    // blocks first, then the runs of four, then those of sixteen.
    static constexpr int hull_levels = 3;
    static constexpr int hull_nodes = blocks + (blocks + 3) / 4 + (blocks + 15) / 16;
    static constexpr int hull_room = hull_levels * 2 * size;  // two corners a position at most, each level
    int16_t corners[hull_nodes];         // 0 until the hull is found
    bool hull_dropped[hull_nodes];       // no longer tested: its tests found too few lines beside it
    int16_t hull_tests[hull_nodes], hull_passes[hull_nodes];  // probes tested against it, and found beside it
    int16_t scans[hull_nodes];           // of a run of four: its tests against probes, until found (segment_boxes.cpp)
    int16_t corner_x[hull_room], corner_y[hull_room];
    uint64_t hulled_blocks;              // bit k set while some node holding block k is found and tested
    bool compacted;                      // the unlabelled segments placed again, without hulls (segment_boxes.cpp)
    int16_t excess_visits;               // blocks visited by the scans beyond those their segments would fill
    int16_t scan_count, found_count;     // scans so far, and segments they labelled
    // The box around each block's unlabelled segments (an empty one, lo
    // above hi, when there are none), in tables of 64 so that a scan tests
    // them all at once (block_mask.h). A box is found again before a scan
    // when one of its segments has been labelled since (stale_blocks).
    static constexpr int mask_blocks = 64;
    static_assert(blocks <= mask_blocks, "a block mask has one bit per block");
    alignas(16) int16_t open_lo_x[mask_blocks], open_hi_x[mask_blocks];
    alignas(16) int16_t open_lo_y[mask_blocks], open_hi_y[mask_blocks];
    uint64_t stale_blocks;  // bit k set while block k's box is stale
    struct Pending {
        int16_t segments[max_segments];  // labelled, not yet scanned
        int16_t count;
    } pending;
    int16_t placed;      // positions in use: the segments of positive length
    int16_t used_blocks;
    int16_t open_count;  // placed segments not yet labelled
    bool narrow;  // every x and every y within a span of 32767: see block_touch.h
    bool box_first;  // placed in the Z order: the box steps before the line step (block_touch.h)
};

// SweepRoom: the tables of the sweep of the plane (plane_sweep.cpp): each
// segment with its left end first, sort keys and their spare table, the
// segments in order of y on a vertical line that crosses them all, and
// while the sweep lets go of them, each position's neighbours in that row.
struct SweepRoom {
    Segment ends[max_segments + 1];
    uint64_t keys[max_segments], spare[max_segments];
    int16_t row[max_segments];
    int16_t below[max_segments], above[max_segments];  // -1: none
    int16_t tested[max_segments];  // the neighbour above with which the position was last tested
    int16_t checks[max_segments];  // positions whose neighbour above went at this x
    bool gone[max_segments];
};

// JoinRoom: the tables of the sweep over the boxes (box_sweep.cpp): sort
// keys and their spare table, and the union-find of the segments (the size
// of each set at its root), with the component number of each set by its
// root.
struct JoinRoom {
    uint32_t keys[max_segments], spare[max_segments];
    int16_t parent[max_segments + 1], size[max_segments + 1];
    int16_t number[max_segments + 1];
};

// PointRoom: the points (segments of zero length) of the table, sorted by x
// and then y, one array per field, padded to whole groups of eight; each
// point's label, -1 until it is found on a segment or given a label of its
// own (point_labels.cpp). yx holds each point's y and x side by side, the
// pairs a line's test multiplies, padded by a run of sixteen beyond the
// last.
struct PointRoom {
    static constexpr int size = SegmentBoxes::size;
    static constexpr int run = 16;
    alignas(16) int16_t x[size], y[size];
    alignas(16) int16_t yx[2 * (size + run)];
    alignas(16) int16_t label[size];
    int16_t segment[size];
    uint64_t keys[max_segments];
    int16_t count;
    // The index of x: from the least x on, pieces of 2^shift, at most
    // 256 of them, and the first point in each.
    static constexpr int pieces = 256;
    int16_t shift;
    int16_t piece_start[pieces + 1];
};

struct SegmentTable {
    Segment segments[max_segments + 1];  // indexed from 1
    int16_t segment_count;
    int16_t component_count;
    SegmentBoxes boxes;  // filled by number_components
    SegmentBoxes frontier;  // a component's last segments to scan (frontier.cpp)
    SweepRoom sweep;     // used by number_components where the boxes all meet
    JoinRoom join;       // used by number_components where few boxes overlap in x
    PointRoom points;    // used by number_components with the scan
};

inline int16_t min16(int16_t a, int16_t b) { return a < b ? a : b; }
inline int16_t max16(int16_t a, int16_t b) { return a < b ? b : a; }

// low_16: the low 16 bits of v, two's complement (40000 is -25536, 65539 is 3).
constexpr int16_t low_16(int32_t v) { return static_cast<int16_t>(v); }

// ranges_overlap: whether the closed ranges [a1, a2] and [b1, b2] (either
// order) share at least one value.
bool ranges_overlap(int16_t a1, int16_t a2, int16_t b1, int16_t b2);

// orientation: the side of the line through s on which (px, py) lies:
// 1 to the left, -1 to the right, 0 on the line.
inline int16_t orientation(const Segment& s, int16_t px, int16_t py)
{
    // Each difference of two 16-bit values fits 17 bits and each product 34,
    // so the cross product is exact in 64 bits; a 32-bit one would wrap
    // beyond +-16383 and turn the sign.
    int64_t dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    int64_t ex = px - s.x1, ey = py - s.y1;
    int64_t cross = dx * ey - dy * ex;
    return static_cast<int16_t>((cross > 0) - (cross < 0));
}

// segments_touch: whether s and t share at least one point.
bool segments_touch(const Segment& s, const Segment& t);

// ends_straddle: the orientation steps of segments_touch alone, for
// segments whose boxes are known to meet: neither has both ends strictly
// on one side of the other's line.
inline bool ends_straddle(const Segment& s, const Segment& t)
{
    if (orientation(s, t.x1, t.y1) * orientation(s, t.x2, t.y2) > 0)
        return false;
    return orientation(t, s.x1, s.y1) * orientation(t, s.x2, s.y2) <= 0;
}

// number_components labels segments 1..segment_count and sets
// component_count; components are numbered in the order of their
// lowest-numbered segment. A segment_count of 0 or less gives no component;
// it may not exceed max_segments. Fast: see segment_boxes.cpp.
void number_components(SegmentTable& table);

