// The fast numbering: a scan over the sorted boxes from each segment found.
//
// Why it gives the labels of the plain steps (the tests' oracle,
// tests/components/stepwise_numbering.cpp): when the numbering there calls
// label_component(i, c), every labelled segment
// lies in a component found whole before, and a whole component touches
// nothing outside itself. Following contacts to unlabelled segments only,
// the call labels exactly i's component, in whatever order it follows them,
// and so does any scan that follows every contact of every segment it
// labels.
// The labels are fixed by the touch relation alone: component c is the
// component of the lowest segment outside components 1..c-1.
// This scan keeps the relation exact. It skips only pairs that the touch
// test would reject at its box steps (blocks whose unlabelled segments'
// boxes all miss the probe's box, block_mask.h; runs of blocks wholly on
// one side of the probe's line, block_hulls.h), and pairs with a labelled
// segment, which lies in the probe's component already or in a whole one
// before it (blocks with no unlabelled segment have an empty box).
// Every other pair gets the touch test in SSE2 (block_touch.h): in 16 bits
// when it is near, else its orientation steps in doubles.
//
// The scan takes the segments of positive length, and gives each component
// a label of its own in the order it finds them; the points join after it
// (point_labels.h), and renumber numbers the labels by their lowest
// segments, which is all the plain steps' numbering depends on. Placing
// the unlabelled segments again (compact) drops only labelled ones; a
// component finished from the unlabelled side (frontier.h) gets every pair
// of a pending and an unlabelled segment tested all the same; and once no
// segment is unlabelled, no scan left could find one.
#include <algorithm>
#include <cstring>

#include "segment_boxes.h"

#include "block_hulls.h"
#include "block_mask.h"
#include "block_touch.h"
#include "box_sweep.h"
#include "frontier.h"
#include "parallel_lines.h"
#include "plane_sweep.h"
#include "point_labels.h"
#include "radix_sort.h"

namespace {

using Boxes = SegmentBoxes;
using Pending = SegmentBoxes::Pending;

// blocks_below: the bits of blocks 0..k-1.
uint64_t blocks_below(int k) { return k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1; }

void set_label(SegmentTable& table, int16_t i, int16_t c)
{
    Boxes& b = table.boxes;
    table.segments[i].component = c;
    b.label[b.position[i]] = c;
    b.stale_blocks |= uint64_t{1} << (b.position[i] / Boxes::block);
    --b.open_count;
}

// A run of four blocks gets its hull once this many of its blocks have
// been tested against probes, about 32 probes: on tables where many boxes
// overlap. Elsewhere it would not pay. On a wide table, where far pairs
// cost several times what near ones do, it pays sooner: once this many of
// its pairs with probes have passed the box steps. Only while the scans
// have found fewer segments than half their number, as where the boxes
// meet and the segments seldom do: where they find more, the unlabelled
// segments soon grow few, are placed again (compact), and the hull of runs
// they leave would seldom be tested.
constexpr int16_t scans_before_hull = 128;
constexpr int16_t wide_pairs_before_hull = 256;

// A hull is tested while it pays: of its first hull_trial tests at least
// one in hull_pays must find the probe's line beside it, or it is never
// tested again. Where segments lie in every direction, as on the random
// tables, a line crosses nearly every hull, and the tests only cost. A run
// whose hull pays gets the hull of its run of sixteen.
constexpr int16_t hull_trial = 32;
constexpr int16_t hull_pays = 8;

// mark_hulled sets the bits of hulled_blocks of the blocks [first, end)
// exactly where some node holding the block is found and still tested.
void mark_hulled(Boxes& b, int first, int end)
{
    for (int blk = first; blk < end && blk < Boxes::mask_blocks; ++blk) {
        bool tested = false;
        for (int level = 0; level < Boxes::hull_levels; ++level) {
            const int node = hulls::node_of(level, blk);
            tested |= b.corners[node] != 0 && !b.hull_dropped[node];
        }
        b.hulled_blocks = tested ? b.hulled_blocks | uint64_t{1} << blk : b.hulled_blocks & ~(uint64_t{1} << blk);
    }
}

// tested_beside: beside(), for a node whose hull is found and still tested.
bool tested_beside(Boxes& b, int level, int blk, const ProbeLine& line, int n)
{
    const int node = hulls::node_of(level, blk);
    if (b.corners[node] == 0 || b.hull_dropped[node])
        return false;
    const bool apart = beside(b, level, blk, line);
    b.hull_passes[node] = static_cast<int16_t>(b.hull_passes[node] + apart);
    if (++b.hull_tests[node] == hull_trial) {
        if (b.hull_passes[node] * hull_pays < hull_trial)
            b.hull_dropped[node] = true;
        else if (level == 1)
            find_outer_hull(b, blk / hulls::blocks_per_run, n);
        mark_hulled(b, hulls::first_block(2, blk), hulls::end_block(2, blk));
    }
    return apart;
}

// hull_run finds the hull of the run of four blocks holding blk, of the
// segments placed below n.
[[gnu::noinline]] void hull_run(Boxes& b, int blk, int n)
{
    find_run_hull(b, blk / hulls::blocks_per_run, n);
    mark_hulled(b, hulls::first_block(1, blk), hulls::end_block(1, blk));
}

// Crossed: per level, the node whose hull the probe's line was last found
// to cross, not to be tested again for the blocks after it.
struct Crossed {
    int node[Boxes::hull_levels] = {-1, -1, -1};
};

// passes_beside: whether some node holding block blk, the largest first,
// lies beside the line; `left` then drops the blocks after blk in it.
bool passes_beside(Boxes& b, int blk, const ProbeLine& line, Crossed& crossed, uint64_t& left, int n)
{
    for (int level = Boxes::hull_levels - 1; level >= 0; --level) {
        const int node = hulls::node_of(level, blk);
        if (node == crossed.node[level])
            continue;
        if (tested_beside(b, level, blk, line, n)) {
            // The loop's step drops blk itself.
            left &= ~blocks_below(hulls::end_block(level, blk)) | uint64_t{1} << blk;
            return true;
        }
        if (b.corners[node] != 0 && !b.hull_dropped[node])
            crossed.node[level] = node;
    }
    return false;
}

// scan labels, in component c, every unlabelled segment that touches
// segment i, and adds it to `pending`.
void scan(SegmentTable& table, int16_t i, int16_t c, Pending& pending)
{
    Boxes& b = table.boxes;
    const Segment& s = table.segments[i];
    const int16_t lo_x = min16(s.x1, s.x2), hi_x = max16(s.x1, s.x2), lo_y = min16(s.y1, s.y2), hi_y = max16(s.y1, s.y2);
    // Labelling changes only the block being tested, so the mask found
    // before the loop stays true for the blocks after it.
    refresh_open_boxes(b);
    ++b.scan_count;
    uint64_t left = candidate_blocks(b, lo_x, hi_x, lo_y, hi_y);
    if (left == 0)  // as for most scans once few segments are left
        return;
    const Probe probe = probe_of(s);
    const ProbeLine line = line_of(s);
    Crossed crossed;
    int visits = 0;
    for (; left != 0; left &= left - 1, ++visits) {
        const int blk = __builtin_ctzll(left);  // left != 0
        if (b.hulled_blocks >> blk & 1 && passes_beside(b, blk, line, crossed, left, b.placed))
            continue;
        // Only this loop labels, each position once: every hit is still open.
        const int p0 = blk * Boxes::block;
        const Hits hits = block_hits(b, probe, p0);
        const int run = hulls::node_of(1, blk);
        if (b.scan_count > 2 * b.found_count && !b.compacted && b.corners[run] == 0 && (b.scans[run] += b.narrow ? 1 : hits.boxed) >= (b.narrow ? scans_before_hull : wide_pairs_before_hull))
            hull_run(b, blk, b.placed);
        for (unsigned hit = hits.touch; hit != 0; hit &= hit - 1) {
            const int16_t j = b.segment[p0 + __builtin_ctz(hit)];  // hit != 0; std::countr_zero is C++20
            ++b.found_count;
            set_label(table, j, c);
            pending.segments[pending.count++] = j;
        }
    }
    // The blocks the unlabelled segments would fill, were they placed again.
    const int filled = (b.open_count + Boxes::block - 1) / Boxes::block;
    b.excess_visits = static_cast<int16_t>(std::min(b.excess_visits + std::max(visits - filled, 0), int{INT16_MAX}));
}

// compact keeps only the unlabelled segments placed, in their order, once
// the scans have visited more blocks than those segments would fill, by as
// many as half of them: each visit costs about what placing two segments
// does, so the placing costs at most what the visits it spares did. The
// hulls are those of the old positions, and no more are found: the few
// segments left seldom keep a probe's line beside a run.
[[gnu::always_inline]] inline void place(SegmentTable& table, int p, int16_t i);
void forget_hulls(Boxes& b);

void compact(SegmentTable& table)
{
    Boxes& b = table.boxes;
    if (2 * b.excess_visits < b.open_count || b.open_count == b.placed)
        return;
    b.excess_visits = 0;
    int kept = 0;
    for (int p = 0; p < b.placed; ++p)
        if (b.label[p] < 0)
            b.segment[kept++] = b.segment[p];
    const int was_used = b.used_blocks;
    for (int p = 0; p < kept; ++p)
        place(table, p, b.segment[p]);
    std::memset(b.label + kept, 0, sizeof(int16_t) * static_cast<size_t>(Boxes::size - kept));
    b.placed = static_cast<int16_t>(kept);
    b.used_blocks = static_cast<int16_t>((kept + Boxes::block - 1) / Boxes::block);
    for (int blk = b.used_blocks; blk < was_used; ++blk)
        b.open_lo_x[blk] = b.open_lo_y[blk] = INT16_MAX, b.open_hi_x[blk] = b.open_hi_y[blk] = INT16_MIN;
    b.stale_blocks = blocks_below(b.used_blocks);
    forget_hulls(b);
    b.compacted = true;
}

// Once the segments to scan are this many times those unlabelled, the
// component is finished from the unlabelled side (frontier.h); and so it is
// once this many scans in a row have found nothing, with segments to scan
// left at least half as many as those unlabelled: the component is then
// likely whole, and the rest of its scans would each pay for its mask and
// its probe to find nothing. The finish tests every unlabelled segment
// against every one still to scan that its box meets: where long segments
// cross in a mesh, scans that each label dozens cost less.
constexpr int finish_from = 4;
constexpr int idle_before_finish = 32;

bool time_to_finish(const Boxes& b, int pending, int idle)
{
    return pending >= finish_from * b.open_count || (idle >= idle_before_finish && 2 * pending >= b.open_count);
}

// drop_scanned leaves in `pending` only the segments from `head` on.
void drop_scanned(Pending& pending, int head)
{
    pending.count = static_cast<int16_t>(pending.count - head);
    std::memmove(pending.segments, pending.segments + head, sizeof(int16_t) * static_cast<size_t>(pending.count));
}

// label_component puts segment i, and every unlabelled segment connected to
// it, into component c. Each segment is labelled when found and scanned
// later from `pending`, so each one enters it once: at most N entries, and
// no recursion. Once every segment is labelled, the scans left could find
// nothing. The segments are scanned in the order they were found: those
// found by one scan mostly lie side by side, and scanning them in turn
// before the ones they find spreads the labelling across the component,
// where the newest first would follow one path across it, each scan
// finding a few segments more.
void label_component(SegmentTable& table, int16_t i, int16_t c)
{
    Pending& pending = table.boxes.pending;
    set_label(table, i, c);
    pending.segments[0] = i;
    pending.count = 1;
    int idle = 0;  // scans in a row that found nothing
    int head = 0;  // pending.segments[head..count) are still to scan
    while (pending.count > head && table.boxes.open_count > 0) {
        if (time_to_finish(table.boxes, pending.count - head, idle)) {
            drop_scanned(pending, head);
            finish_component(table, c, pending);
            return;
        }
        const int16_t next = pending.segments[head++];
        compact(table);
        const int open = table.boxes.open_count;
        scan(table, next, c, pending);
        idle = table.boxes.open_count == open ? idle + 1 : 0;
    }
}

// The plane as the sort sees it: a grid of 2^curve_order cells a side over
// the box around every segment's centre, walked in the Z order. A full
// table has about sixteen segments a cell, a block's worth: the order
// within a cell would make its block's box little smaller, and a key of
// one byte is sorted in one pass, not two.
constexpr int curve_order = 3;

struct Grid {
    int32_t x0, y0;  // the lowest doubled centre on each axis
    int shift;       // a doubled centre's offset, shifted by this, is its cell
};

// doubled centre of the box on each axis: x1 + x2, exact in 32 bits.
int32_t centre_x(const Segment& s) { return s.x1 + s.x2; }
int32_t centre_y(const Segment& s) { return s.y1 + s.y2; }

Grid grid_of(const SegmentTable& table, int n)
{
    int32_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX, y1 = INT32_MIN;
    for (int i = 1; i <= n; ++i) {
        const Segment& s = table.segments[i];
        x0 = std::min(x0, centre_x(s)), x1 = std::max(x1, centre_x(s));
        y0 = std::min(y0, centre_y(s)), y1 = std::max(y1, centre_y(s));
    }
    int shift = 0;
    while ((std::max(x1 - x0, y1 - y0) >> shift) >= (1 << curve_order))
        ++shift;
    return {x0, y0, shift};
}

// spread_bits: the four low bits of v, below 16, in the even bits of the
// result.
static_assert(curve_order <= 4, "a cell's column and row have at most four bits");
uint32_t spread_bits(uint32_t v)
{
    v = (v | v << 2) & 0x33u;
    return (v | v << 1) & 0x55u;
}

// curve_index: the place of the segment's cell in the Z order (the bits of
// its column and row interleaved). A run of places fills a compact part of
// the plane, mostly: a block's segments lie close together.
uint32_t curve_index(const Grid& grid, const Segment& s)
{
    const uint32_t x = static_cast<uint32_t>((centre_x(s) - grid.x0) >> grid.shift);
    const uint32_t y = static_cast<uint32_t>((centre_y(s) - grid.y0) >> grid.shift);
    return spread_bits(x) << 1 | spread_bits(y);
}

int16_t left_edge(const Segment& s) { return min16(s.x1, s.x2); }

// The order by left edge is that of 256 strips of x at most, of 2^shift
// each from the least left edge, and within a strip by index: a key of one
// byte, sorted in one pass, not two. A block of sixteen full-table
// neighbours spans about four such strips already.
struct Strips {
    int lo;
    int shift;
};

Strips strips_of(const SegmentTable& table, int n)
{
    int lo = INT16_MAX, hi = INT16_MIN;
    for (int i = 1; i <= n; ++i)
        lo = std::min<int>(lo, left_edge(table.segments[i])), hi = std::max<int>(hi, left_edge(table.segments[i]));
    int shift = 0;
    while (hi > lo && ((hi - lo) >> shift) >= 256)
        ++shift;
    return {lo, shift};
}

uint16_t strip_of(const Strips& strips, const Segment& s) { return static_cast<uint16_t>((left_edge(s) - strips.lo) >> strips.shift); }

// sort_by: the segments of positive length by the key, a 16-bit number,
// and then by index; it gives how many there are. Only those are placed:
// points, which often stay unlabelled long after the segments around them,
// would keep the boxes of their blocks wide open for every probe.
template <typename Key>
int sort_by(SegmentTable& table, int n, Key key)
{
    uint32_t* keys = table.join.keys;
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        const Segment& s = table.segments[i];
        if (s.x1 != s.x2 || s.y1 != s.y2)
            keys[count++] = uint32_t{key(s)} << 16 | static_cast<uint32_t>(i);
    }
    const uint32_t* sorted = sort_high_half(keys, table.join.spare, count);
    for (int p = 0; p < count; ++p)
        table.boxes.segment[p] = static_cast<int16_t>(sorted[p] & 0xFFFF);
    return count;
}

// place stores segment i at position p, unlabelled. Inline: it runs for
// every segment once or twice, and for each one placed again, and a call
// cost a third of its steps.
[[gnu::always_inline]] inline void place(SegmentTable& table, int p, int16_t i)
{
    Boxes& b = table.boxes;
    Segment& s = table.segments[i];
    b.lo_x[p] = min16(s.x1, s.x2), b.hi_x[p] = max16(s.x1, s.x2);
    b.lo_y[p] = min16(s.y1, s.y2), b.hi_y[p] = max16(s.y1, s.y2);
    b.x1[p] = s.x1, b.y1[p] = s.y1, b.x2[p] = s.x2, b.y2[p] = s.y2;
    // Exact for near pairs, where only it is used (block_touch.h).
    b.turn[2 * p] = low_16(-(s.x2 - s.x1));
    b.turn[2 * p + 1] = low_16(s.y2 - s.y1);
    b.position[i] = static_cast<int16_t>(p);
    b.label[p] = s.component = -1;
}

// forget_hulls: no hull found, and every count towards one at 0.
void forget_hulls(Boxes& b)
{
    std::memset(b.corners, 0, sizeof b.corners);
    std::memset(b.scans, 0, sizeof b.scans);
    std::memset(b.hull_tests, 0, sizeof b.hull_tests);
    std::memset(b.hull_passes, 0, sizeof b.hull_passes);
    std::memset(b.hull_dropped, 0, sizeof b.hull_dropped);
    b.hulled_blocks = 0;
}

}  // namespace

// Before each scan: at most the blocks labelled in since the last one, so at
// most N boxes over a whole numbering.
void refresh_open_boxes(SegmentBoxes& b)
{
    for (uint64_t left = b.stale_blocks; left != 0; left &= left - 1)
        find_open_box(b, __builtin_ctzll(left));  // left != 0
    b.stale_blocks = 0;
}

namespace {

// fill_positions places the segments in the order of boxes.segment,
// unlabelled, with the box of every block found; it decides whether the
// table is narrow.
void fill_positions(SegmentTable& table, int n)
{
    Boxes& b = table.boxes;
    b.used_blocks = static_cast<int16_t>((n + Boxes::block - 1) / Boxes::block);
    std::memset(b.label, 0, sizeof b.label);
    // Empty boxes past the used blocks.
    std::fill(b.open_lo_x, b.open_lo_x + Boxes::mask_blocks, INT16_MAX);
    std::fill(b.open_hi_x, b.open_hi_x + Boxes::mask_blocks, INT16_MIN);
    std::fill(b.open_lo_y, b.open_lo_y + Boxes::mask_blocks, INT16_MAX);
    std::fill(b.open_hi_y, b.open_hi_y + Boxes::mask_blocks, INT16_MIN);
    for (int p = 0; p < n; ++p)
        place(table, p, b.segment[p]);
    b.open_count = static_cast<int16_t>(n);
    b.stale_blocks = blocks_below(b.used_blocks);
    refresh_open_boxes(b);
    int lo_x = INT16_MAX, hi_x = INT16_MIN, lo_y = INT16_MAX, hi_y = INT16_MIN;
    for (int blk = 0; blk < b.used_blocks; ++blk) {
        lo_x = std::min<int>(lo_x, b.open_lo_x[blk]), hi_x = std::max<int>(hi_x, b.open_hi_x[blk]);
        lo_y = std::min<int>(lo_y, b.open_lo_y[blk]), hi_y = std::max<int>(hi_y, b.open_hi_y[blk]);
    }
    b.narrow = hi_x - lo_x <= INT16_MAX && hi_y - lo_y <= INT16_MAX;
}

// spread_is_wide: whether the blocks' boxes are nearly as large as the
// table's, and yet several times larger than their segments' own: their
// widths and heights add up to more than 7 tenths of the table's box's,
// once a block, and more than 3 times those of the segments' boxes, 16 a
// block. Where the segments' boxes are themselves nearly as large as the
// blocks', the Z order makes them little smaller, and sorting again costs
// more than it saves. It is judged from every fourth block of the order
// by left edge, and the last, found from the segments before any is
// placed, so that a table put in the Z order is placed once; the table's
// box is that of the blocks judged, which hold the first strip of left
// edges and the last.
constexpr int blocks_apart = 4;

bool spread_is_wide(const SegmentTable& table, int n)
{
    const Boxes& b = table.boxes;
    const int used = (n + Boxes::block - 1) / Boxes::block;
    int64_t blocks = 0, segments = 0;
    int judged = 0, lo_x = INT16_MAX, hi_x = INT16_MIN, lo_y = INT16_MAX, hi_y = INT16_MIN;
    auto judge = [&](int blk) {
        int x0 = INT16_MAX, x1 = INT16_MIN, y0 = INT16_MAX, y1 = INT16_MIN;
        for (int p = blk * Boxes::block; p < std::min(n, (blk + 1) * Boxes::block); ++p) {
            const Segment& s = table.segments[b.segment[p]];
            const int left = min16(s.x1, s.x2), right = max16(s.x1, s.x2), low = min16(s.y1, s.y2), high = max16(s.y1, s.y2);
            x0 = std::min(x0, left), x1 = std::max(x1, right), y0 = std::min(y0, low), y1 = std::max(y1, high);
            segments += right - left + high - low;
        }
        blocks += x1 - x0 + y1 - y0;
        ++judged;
        lo_x = std::min(lo_x, x0), hi_x = std::max(hi_x, x1), lo_y = std::min(lo_y, y0), hi_y = std::max(hi_y, y1);
    };
    for (int blk = 0; blk < used; blk += blocks_apart)
        judge(blk);
    if (used > 0 && (used - 1) % blocks_apart != 0)
        judge(used - 1);
    return 10 * blocks > 7 * int64_t{judged} * (hi_x - lo_x + hi_y - lo_y) && blocks * Boxes::block > 3 * segments;
}

}  // namespace

// The order of the positions: by left edge first, which keeps chains,
// lines and most tables in small blocks; where that leaves the blocks
// nearly as large as the table and far larger than their segments, as
// where long segments of both directions cross in a mesh, mixed with short
// ones away from it, the Z order of the boxes' centres, which keeps blocks
// compact in both directions.
void open_boxes(SegmentTable& table)
{
    Boxes& b = table.boxes;
    const int n = table.segment_count > 0 ? table.segment_count : 0;
    const Strips strips = strips_of(table, n);
    b.placed = static_cast<int16_t>(sort_by(table, n, [&](const Segment& s) { return strip_of(strips, s); }));
    b.box_first = spread_is_wide(table, b.placed);
    if (b.box_first) {
        const Grid grid = grid_of(table, n);
        sort_by(table, n, [&](const Segment& s) { return static_cast<uint16_t>(curve_index(grid, s)); });
    }
    fill_positions(table, b.placed);
    forget_hulls(b);
    b.compacted = false;
    b.excess_visits = 0;
    b.scan_count = b.found_count = 0;
}

// renumber gives the components their numbers in the order of their lowest
// segments, from the labels found, which tell them apart in any order.
void renumber(SegmentTable& table)
{
    int16_t* number = table.join.number;
    std::memset(number, 0, sizeof table.join.number);
    table.component_count = 0;
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        int16_t& c = number[table.segments[i].component];
        if (c == 0)
            c = ++table.component_count;
        table.segments[i].component = c;
    }
}

void number_by_scan(SegmentTable& table)
{
    // The scan labels the segments of positive length, each component by a
    // label of its own; the points then take the label of a segment they
    // lie on (point_labels.h). A point touches only segments through it,
    // which then touch each other: it joins no two components.
    open_boxes(table);
    int16_t labels = 0;
    for (int16_t i = 1; i <= table.segment_count; ++i) {
        const Segment& s = table.segments[i];
        if (s.component < 0 && (s.x1 != s.x2 || s.y1 != s.y2))
            label_component(table, i, ++labels);
    }
    label_points(table, labels);
    renumber(table);
}

void number_components(SegmentTable& table)
{
    // Both shortcuts claim only tables whose segments are pairwise apart:
    // each segment is then a component by itself, as the scan would find.
    if (on_distinct_parallel_lines(table) || swept_apart(table)) {
        for (int16_t i = 1; i <= table.segment_count; ++i)
            table.segments[i].component = i;
        table.component_count = table.segment_count;
        return;
    }
    if (!numbered_by_sweep(table))
        number_by_scan(table);
}
