#include "segments.h"

#include <algorithm>
#include <cstring>

namespace {

using Boxes = SegmentBoxes;

int16_t min16(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t max16(int16_t a, int16_t b) { return a < b ? b : a; }

struct Box {
    int16_t lo_x, hi_x, lo_y, hi_y;
};

// crossing_ends: the orientation steps of the touch test, for segments whose
// boxes are known to meet.
bool crossing_ends(const Segment& s, const Segment& t)
{
    if (orientation(s, t.x1, t.y1) * orientation(s, t.x2, t.y2) > 0)
        return false;
    return orientation(t, s.x1, s.y1) * orientation(t, s.x2, s.y2) <= 0;
}

void set_label(SegmentTable& table, int16_t i, int16_t c)
{
    Boxes& b = table.boxes;
    table.segments[i].component = c;
    b.label[b.position[i]] = c;
    --b.open[b.position[i] / Boxes::block];
}

// candidates marks, in the block from position p0, the unlabelled segments
// whose box meets `box`, and returns whether there is any. Branch-free over
// the block, so that it compiles to vector compares.
bool candidates(const Boxes& b, Box box, int p0, uint8_t (&hit)[Boxes::block])
{
    for (int k = 0; k < Boxes::block; ++k) {
        int p = p0 + k;
        bool apart = (b.lo_x[p] > box.hi_x) | (box.lo_x > b.hi_x[p]) | (b.lo_y[p] > box.hi_y) |
                     (box.lo_y > b.hi_y[p]) | (b.label[p] >= 0);
        hit[k] = !apart;
    }
    uint64_t lanes[Boxes::block / 8];
    std::memcpy(lanes, hit, sizeof lanes);
    return (lanes[0] | lanes[1]) != 0;
}

// label_component puts segment i, and every unlabelled segment connected to
// it, into component c, depth first. Each candidate's label is tested at the
// moment the scan reaches it, so segments labelled by deeper calls are
// skipped. A block is passed over when it can hold no unlabelled box that
// meets i's: when it starts right of i's right edge (and so do all after
// it), when all its boxes end left of i's left edge, or when all its
// segments are labelled. At most n <= max_segments levels deep.
void label_component(SegmentTable& table, int16_t i, int16_t c)
{
    set_label(table, i, c);
    const Boxes& b = table.boxes;
    const int16_t at = b.position[i];
    const Box box{b.lo_x[at], b.hi_x[at], b.lo_y[at], b.hi_y[at]};
    for (int blk = 0; blk < b.used_blocks && b.lo_x[blk * Boxes::block] <= box.hi_x; ++blk) {
        const int p0 = blk * Boxes::block;
        uint8_t hit[Boxes::block];
        if (b.open[blk] == 0 || b.reach[blk] < box.lo_x || !candidates(b, box, p0, hit))
            continue;
        for (int k = 0; k < Boxes::block; ++k) {
            const int16_t j = b.segment[p0 + k];
            if (hit[k] && b.label[p0 + k] < 0 && crossing_ends(table.segments[i], table.segments[j]))
                label_component(table, j, c);
        }
    }
}

Box box_of(const Segment& s) { return {min16(s.x1, s.x2), max16(s.x1, s.x2), min16(s.y1, s.y2), max16(s.y1, s.y2)}; }

// open_all sorts the boxes by left edge and leaves every segment unlabelled
// (-1); padding positions stay labelled 0, so they are never candidates.
void open_all(SegmentTable& table)
{
    Boxes& b = table.boxes;
    const int n = table.segment_count > 0 ? table.segment_count : 0;
    for (int p = 0; p < n; ++p)
        b.segment[p] = static_cast<int16_t>(p + 1);
    std::sort(b.segment, b.segment + n, [&table](int16_t s, int16_t t) {
        return box_of(table.segments[s]).lo_x < box_of(table.segments[t]).lo_x;
    });
    b.used_blocks = static_cast<int16_t>((n + Boxes::block - 1) / Boxes::block);
    std::memset(b.label, 0, sizeof b.label);
    std::memset(b.open, 0, sizeof b.open);
    for (int blk = 0; blk < b.used_blocks; ++blk)
        b.reach[blk] = INT16_MIN;
    for (int p = 0; p < n; ++p) {
        const int16_t i = b.segment[p];
        const Box box = box_of(table.segments[i]);
        b.lo_x[p] = box.lo_x, b.hi_x[p] = box.hi_x, b.lo_y[p] = box.lo_y, b.hi_y[p] = box.hi_y;
        b.position[i] = static_cast<int16_t>(p);
        b.label[p] = table.segments[i].component = -1;
        b.reach[p / Boxes::block] = max16(b.reach[p / Boxes::block], box.hi_x);
        ++b.open[p / Boxes::block];
    }
}

}  // namespace

bool ranges_overlap(int16_t a1, int16_t a2, int16_t b1, int16_t b2)
{
    int16_t lo_a = min16(a1, a2), hi_a = max16(a1, a2);
    int16_t lo_b = min16(b1, b2), hi_b = max16(b1, b2);
    if (hi_b < lo_a)
        return false;
    return !(hi_a < lo_b);
}

int16_t orientation(const Segment& s, int16_t px, int16_t py)
{
    // Each difference of two 16-bit values fits 17 bits and each product 34,
    // so the cross product is exact in 64 bits; a 32-bit one would wrap
    // beyond +-16383 and turn the sign.
    int64_t dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    int64_t ex = px - s.x1, ey = py - s.y1;
    int64_t cross = dx * ey - dy * ex;
    return static_cast<int16_t>((cross > 0) - (cross < 0));
}

bool segments_touch(const Segment& s, const Segment& t)
{
    // The box tests settle the collinear and zero-length cases, where all
    // four orientations are 0.
    if (!ranges_overlap(s.x1, s.x2, t.x1, t.x2))
        return false;
    if (!ranges_overlap(s.y1, s.y2, t.y1, t.y2))
        return false;
    return crossing_ends(s, t);
}

void number_components(SegmentTable& table)
{
    open_all(table);
    table.component_count = 0;
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        if (table.segments[i].component < 0) {
            ++table.component_count;
            label_component(table, i, table.component_count);
        }
    }
}
