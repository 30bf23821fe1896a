// Once a component's scan has labelled nearly every segment it can reach,
// it is left with many segments to scan and few unlabelled ones, and each
// scan costs its mask and its probe however few blocks it visits. Testing
// each unlabelled segment against all the pending ones at once costs as
// many touch tests and far fewer steps: the pending ones are placed, in
// the order found, in blocks of their own (table.frontier), and each unlabelled
// segment is the probe of a scan of those blocks, which stops at the first
// touch. Those found join the component and are the pending ones of the
// next round, until a round finds none. Every segment of the component has
// then been tested against every segment still unlabelled, as the scan
// would have tested it, so the component is whole.
#include "frontier.h"

#include <algorithm>
#include <cstring>

#include "block_mask.h"
#include "block_touch.h"

namespace {
namespace frontier_steps {

using Boxes = SegmentBoxes;

// place_pending places the pending segments in f, all open, in the order
// they were found. Those found by one scan lie along it, and each round of
// the finish finds them in the order of their positions: blocks of them
// are about as compact as blocks by left edge, and need no sort.
void place_pending(SegmentTable& table, const Boxes::Pending& pending, Boxes& f)
{
    const int n = pending.count;
    for (int p = 0; p < n; ++p) {
        const int16_t i = pending.segments[p];
        const Segment& s = table.segments[i];
        f.lo_x[p] = min16(s.x1, s.x2), f.hi_x[p] = max16(s.x1, s.x2);
        f.lo_y[p] = min16(s.y1, s.y2), f.hi_y[p] = max16(s.y1, s.y2);
        f.x1[p] = s.x1, f.y1[p] = s.y1, f.x2[p] = s.x2, f.y2[p] = s.y2;
        f.turn[2 * p] = low_16(-(s.x2 - s.x1));  // exact for near pairs (block_touch.h)
        f.turn[2 * p + 1] = low_16(s.y2 - s.y1);
        f.segment[p] = i;
        f.label[p] = -1;
    }
    f.used_blocks = static_cast<int16_t>((n + Boxes::block - 1) / Boxes::block);
    for (int p = n; p < f.used_blocks * Boxes::block; ++p)
        f.label[p] = 0;  // padding
    for (int blk = 0; blk < f.used_blocks; ++blk)
        find_open_box(f, blk);
}

// touches_pending: whether segment i touches a segment placed in f.
bool touches_pending(const SegmentTable& table, const Boxes& f, int16_t i)
{
    const Segment& s = table.segments[i];
    uint64_t left = candidate_blocks(f, min16(s.x1, s.x2), max16(s.x1, s.x2), min16(s.y1, s.y2), max16(s.y1, s.y2));
    if (left == 0)
        return false;
    const Probe probe = probe_of(s);
    for (; left != 0; left &= left - 1) {
        const int p0 = __builtin_ctzll(left) * Boxes::block;  // left != 0
        if (block_touches(f, probe, p0))
            return true;
    }
    return false;
}

}  // namespace frontier_steps
}  // namespace

void finish_component(SegmentTable& table, int16_t c, SegmentBoxes::Pending& pending)
{
    using namespace frontier_steps;
    Boxes& b = table.boxes;
    Boxes& f = table.frontier;
    f.narrow = b.narrow;  // every pair of the table near, or not
    f.box_first = b.box_first;
    while (pending.count > 0 && b.open_count > 0) {
        place_pending(table, pending, f);
        pending.count = 0;
        for (int p = 0; p < b.placed; ++p) {
            const int16_t i = b.segment[p];
            if (b.label[p] < 0 && touches_pending(table, f, i)) {
                table.segments[i].component = c;
                b.label[p] = c;
                b.stale_blocks |= uint64_t{1} << (p / Boxes::block);
                --b.open_count;
                pending.segments[pending.count++] = i;
            }
        }
    }
    pending.count = 0;
}
