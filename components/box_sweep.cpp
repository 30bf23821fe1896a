// Chains, pieces of lines and segments apart on a lattice have few pairs of
// boxes that overlap in x, and there a sweep costs a few steps a segment
// where the scan of segment_boxes.cpp pays its mask of the blocks for every
// one. The boxes are sorted by left edge; a pair overlaps in x exactly when
// the later one's left edge lies within the earlier one's box, so the pairs
// of a position are the run of positions after it up to the first whose
// left edge lies beyond its right one. Each such pair gets the rest of the
// touch test, its y ranges eight at a time in SSE2 and then its orientation
// steps, and the touching pairs join in a union-find. Its sets are the
// components of the touch relation, and those fix the labels: component c
// holds the lowest segment outside components 1..c-1.
#include "box_sweep.h"

#include "radix_sort.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <utility>

// The one-file checker source holds every file's unnamed namespace as one:
// the names here keep to a namespace of their own.
namespace {
namespace joining {

using Boxes = SegmentBoxes;
using Room = JoinRoom;

constexpr int lanes = 8;

// groups_allowed: the groups of eight pairs a table of n segments may test,
// where the scan starts to cost less.
int groups_allowed(int n) { return 8 * n + 64; }

uint32_t biased(int16_t v) { return static_cast<uint16_t>(v) ^ 0x8000u; }

// sort_by_left_edge places the segments' boxes at positions 0..n-1 by left
// edge, the edge above the index in each key.
void sort_by_left_edge(SegmentTable& table, int n)
{
    Room& room = table.join;
    for (int i = 1; i <= n; ++i) {
        const Segment& s = table.segments[i];
        room.keys[i - 1] = biased(min16(s.x1, s.x2)) << 16 | static_cast<uint32_t>(i);
    }
    const uint32_t* keys = sort_high_half(room.keys, room.spare, n);
    Boxes& b = table.boxes;
    for (int p = 0; p < n; ++p) {
        const int16_t i = static_cast<int16_t>(keys[p] & 0xFFFF);
        const Segment& s = table.segments[i];
        b.segment[p] = i;
        b.lo_x[p] = min16(s.x1, s.x2), b.hi_x[p] = max16(s.x1, s.x2);
        b.lo_y[p] = min16(s.y1, s.y2), b.hi_y[p] = max16(s.y1, s.y2);
    }
}

// run_end: the first position after p whose left edge lies beyond p's box.
int run_end(const Boxes& b, int p, int n)
{
    int lo = p + 1, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (b.lo_x[mid] <= b.hi_x[p])
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// groups_of: the groups of eight positions that p's run spans.
int groups_of(int p, int end) { return (end - (p + 1) + lanes - 1) / lanes; }

// looks_sparse: whether the runs of every sixteenth position, sixteen
// times over, stay within the table's allowance.
bool looks_sparse(const Boxes& b, int n)
{
    long groups = 0;
    for (int p = 0; p < n; p += 16)
        groups += groups_of(p, run_end(b, p, n));
    return 16 * groups <= groups_allowed(n);
}

// narrow_enough: whether the boxes' widths, each counted one more, add up
// to at most 64 times the span of x the table covers. Boxes placed at
// random then overlap in x about n * 64 times in all, which the sample
// judges; far wider boxes overlap too often for the sweep to pay, and the
// table is left to the scan before it is sorted.
bool narrow_enough(const SegmentTable& table, int n)
{
    int lo = INT16_MAX, hi = INT16_MIN;
    int64_t widths = 0;
    for (int i = 1; i <= n; ++i) {
        const Segment& s = table.segments[i];
        const int left = min16(s.x1, s.x2), right = max16(s.x1, s.x2);
        lo = std::min(lo, left), hi = std::max(hi, right);
        widths += right - left + 1;
    }
    return widths <= 64 * (int64_t{hi} - lo + 1);
}

int16_t find_root(Room& room, int16_t i)
{
    while (room.parent[i] != i)
        i = room.parent[i] = room.parent[room.parent[i]];
    return i;
}

// join puts the sets of the root `root` and of segment j together where j
// touches segment i, the smaller under the larger, so that every path stays
// short; it gives the root of i's set then. Most pairs met on the denser
// tables lie in one set already, and the parent of j is their root.
int16_t join(SegmentTable& table, int16_t root, int16_t i, int16_t j)
{
    Room& room = table.join;
    if (room.parent[j] == root)
        return root;
    int16_t a = root, b = find_root(room, j);
    if (a == b || !ends_straddle(table.segments[i], table.segments[j]))
        return root;
    if (room.size[a] > room.size[b])
        std::swap(a, b);
    room.parent[a] = b;
    room.size[b] = static_cast<int16_t>(room.size[b] + room.size[a]);
    return b;
}

unsigned bits_of(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(mask, _mm_setzero_si128())));
}

// lanes_below: the lanes of the group at g that hold positions below n.
unsigned lanes_below(int g, int n) { return n - g < lanes ? (1u << (n - g)) - 1 : 0xFFu; }

__m128i at_any(const int16_t* v) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)); }

// join_run tests p against its run, a group of eight at a time from the
// position after it, and counts the groups; false once they pass the
// allowance.
bool join_run(SegmentTable& table, int p, int n, int& groups)
{
    const Boxes& b = table.boxes;
    const int16_t right = b.hi_x[p];
    const __m128i edge = _mm_set1_epi16(right), top = _mm_set1_epi16(b.hi_y[p]), bottom = _mm_set1_epi16(b.lo_y[p]);
    const int16_t i = b.segment[p];
    int16_t root = find_root(table.join, i);
    for (int g = p + 1; g < n && b.lo_x[g] <= right; g += lanes) {
        if (++groups > groups_allowed(n))
            return false;
        __m128i apart = _mm_or_si128(_mm_cmpgt_epi16(at_any(b.lo_x + g), edge), _mm_cmpgt_epi16(at_any(b.lo_y + g), top));
        apart = _mm_or_si128(apart, _mm_cmpgt_epi16(bottom, at_any(b.hi_y + g)));
        for (unsigned hit = lanes_below(g, n) & ~bits_of(apart); hit != 0; hit &= hit - 1)
            root = join(table, root, i, b.segment[g + __builtin_ctz(hit)]);  // hit != 0
    }
    return true;
}

}  // namespace joining
}  // namespace

bool numbered_by_sweep(SegmentTable& table)
{
    using namespace joining;
    const int n = table.segment_count > 0 ? table.segment_count : 0;
    if (!narrow_enough(table, n))
        return false;
    sort_by_left_edge(table, n);
    if (!looks_sparse(table.boxes, n))
        return false;
    Room& room = table.join;
    for (int i = 0; i <= n; ++i)
        room.parent[i] = static_cast<int16_t>(i), room.size[i] = 1;
    int groups = 0;
    for (int p = 0; p < n; ++p)
        if (!join_run(table, p, n, groups))
            return false;
    // The number of each set, by its root, once its lowest segment is met.
    int16_t* number = room.number;
    std::memset(number, 0, sizeof room.number);
    table.component_count = 0;
    for (int16_t i = 1; i <= n; ++i) {
        int16_t& c = number[find_root(room, i)];
        if (c == 0)
            c = ++table.component_count;
        table.segments[i].component = c;
    }
    return true;
}
