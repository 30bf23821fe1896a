// A point touches a segment of positive length exactly when it lies in the
// segment's box and on its line (the touch test's box steps, and its
// orientation steps, where the point's own line gives 0), and another point
// exactly when the two are one. Every segment it lies on passes through it,
// so all of them touch each other and share a label: any one gives the
// point's.
//
// With the points sorted by x, those in a segment's box lie in the run of
// x from its left edge to its right one; each run is tested eight points
// at a time in SSE2, its box steps and, for a segment whose box spans at
// most 32767 on each axis, its line step: each factor of the cross
// product is then a difference of two coordinates within the box, exact in
// 16 bits, and the sum of two products exact in 32 (block_touch.h argues
// the same for near pairs). Larger segments test their points by
// orientation() itself.
#include "point_labels.h"

#include <emmintrin.h>

#include <algorithm>

namespace {
namespace pointwise {

constexpr int lanes = 8;

uint64_t biased(int16_t v) { return static_cast<uint16_t>(v) ^ 0x8000u; }

// pad fills the room's last group of eight: labelled, never tested.
void pad(PointRoom& room)
{
    for (int k = room.count; k % lanes != 0; ++k)
        room.x[k] = room.y[k] = 0, room.label[k] = 0;
}

// gather sorts the table's points by x, then y, then index.
void gather(SegmentTable& table)
{
    PointRoom& room = table.points;
    int count = 0;
    for (int i = 1; i <= table.segment_count; ++i) {
        Segment& s = table.segments[i];
        if (s.x1 == s.x2 && s.y1 == s.y2)
            room.keys[count++] = biased(s.x1) << 32 | biased(s.y1) << 16 | static_cast<uint64_t>(i);
    }
    std::sort(room.keys, room.keys + count);
    for (int k = 0; k < count; ++k) {
        const Segment& s = table.segments[room.keys[k] & 0xFFFF];
        room.x[k] = s.x1, room.y[k] = s.y1;
        room.segment[k] = static_cast<int16_t>(room.keys[k] & 0xFFFF);
        room.label[k] = -1;
    }
    room.count = static_cast<int16_t>(count);
    pad(room);
}

// index_x fills the room's index of x: the span of the points' x cut in
// pieces of a power of two, and the first point of each piece. The pieces
// are at most 256, and about twice as many as the points: the index is
// found again each time the room drops its labelled points, and a few
// points left need no more.
void index_x(PointRoom& room)
{
    if (room.count == 0)
        return;
    int pieces = 2;
    while (pieces < PointRoom::pieces && pieces < 2 * room.count)
        pieces *= 2;
    const int lo = room.x[0], span = room.x[room.count - 1] - lo;
    int shift = 0;
    while ((span >> shift) >= pieces)
        ++shift;
    room.shift = static_cast<int16_t>(shift);
    for (int piece = 0, k = 0; piece <= pieces; ++piece) {
        while (k < room.count && (room.x[k] - lo) >> shift < piece)
            ++k;
        room.piece_start[piece] = static_cast<int16_t>(k);
    }
}

// first_at: the first point whose x is at least x, from the first of its
// piece on. Only the pieces up to the greatest x are asked for.
int first_at(const PointRoom& room, int16_t x)
{
    if (room.count == 0 || x <= room.x[0])
        return 0;
    if (x > room.x[room.count - 1])
        return room.count;
    int k = room.piece_start[(x - room.x[0]) >> room.shift];
    while (room.x[k] < x)
        ++k;
    return k;
}

__m128i at(const int16_t* v) { return _mm_load_si128(reinterpret_cast<const __m128i*>(v)); }

unsigned bits_of(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(mask, _mm_setzero_si128())));
}

// Box: a segment's box and line, spread over the lanes.
struct Box {
    __m128i lo_x, hi_x, lo_y, hi_y;
    __m128i x1, y1, turn;  // turn: -(x2 - x1), y2 - y1 in each 32-bit lane
    bool small;            // within 32767 on each axis: the line step in SSE2 is exact
};

Box box_of(const Segment& s)
{
    const int16_t lo_x = min16(s.x1, s.x2), hi_x = max16(s.x1, s.x2), lo_y = min16(s.y1, s.y2), hi_y = max16(s.y1, s.y2);
    const auto turn = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(low_16(-(s.x2 - s.x1)))) |
                                           static_cast<uint32_t>(static_cast<uint16_t>(low_16(s.y2 - s.y1))) << 16);
    return {_mm_set1_epi16(lo_x), _mm_set1_epi16(hi_x), _mm_set1_epi16(lo_y), _mm_set1_epi16(hi_y),
            _mm_set1_epi16(s.x1), _mm_set1_epi16(s.y1), _mm_set1_epi32(turn),
            hi_x - lo_x <= INT16_MAX && hi_y - lo_y <= INT16_MAX};
}

// boxed_bits: the open points of the group at g in the segment's box.
unsigned boxed_bits(const PointRoom& room, const Box& box, int g)
{
    const __m128i x = at(room.x + g), y = at(room.y + g);
    __m128i out = _mm_or_si128(_mm_cmplt_epi16(x, box.lo_x), _mm_cmpgt_epi16(x, box.hi_x));
    out = _mm_or_si128(out, _mm_or_si128(_mm_cmplt_epi16(y, box.lo_y), _mm_cmpgt_epi16(y, box.hi_y)));
    out = _mm_or_si128(out, _mm_cmpgt_epi16(at(room.label + g), _mm_set1_epi16(-1)));
    return ~bits_of(out) & 0xFFu;
}

// on_line_bits: those of `wanted` whose cross product with the segment's
// line is 0; for a small segment only.
unsigned on_line_bits(const PointRoom& room, const Box& box, int g, unsigned wanted)
{
    const __m128i ey = _mm_sub_epi16(at(room.y + g), box.y1), ex = _mm_sub_epi16(at(room.x + g), box.x1);
    const __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(ey, ex), box.turn);
    const __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(ey, ex), box.turn);
    return wanted & bits_of(_mm_cmpeq_epi16(_mm_packs_epi32(lo, hi), _mm_setzero_si128()));
}

// label_run gives the open points on segment s its label, and counts them
// off `open`.
void label_run(PointRoom& room, const Segment& s, int& open)
{
    const int16_t right = max16(s.x1, s.x2);
    const int from = first_at(room, min16(s.x1, s.x2));
    if (from == room.count || room.x[from] > right)
        return;
    const Box box = box_of(s);
    for (int g = from & ~(lanes - 1); g < room.count && room.x[g < from ? from : g] <= right; g += lanes) {
        unsigned hits = boxed_bits(room, box, g);
        if (hits == 0)
            continue;
        if (box.small) {
            hits = on_line_bits(room, box, g, hits);
        } else {
            for (unsigned left = hits; left != 0; left &= left - 1) {
                const int k = g + __builtin_ctz(left);  // left != 0
                if (orientation(s, room.x[k], room.y[k]) != 0)
                    hits &= ~(1u << (k - g));
            }
        }
        for (; hits != 0; hits &= hits - 1, --open)
            room.label[g + __builtin_ctz(hits)] = s.component;  // hits != 0
    }
}

// keep_open drops the labelled points from the room, once they are half of
// it or more, each passing on its label first: the runs of the segments
// after it then step over the open points only.
void keep_open(SegmentTable& table, int open)
{
    PointRoom& room = table.points;
    if (2 * open > room.count)
        return;
    int kept = 0;
    for (int k = 0; k < room.count; ++k) {
        if (room.label[k] >= 0) {
            table.segments[room.segment[k]].component = room.label[k];
            continue;
        }
        room.x[kept] = room.x[k], room.y[kept] = room.y[k], room.segment[kept] = room.segment[k], room.label[kept] = -1;
        ++kept;
    }
    room.count = static_cast<int16_t>(kept);
    pad(room);
    index_x(room);
}

}  // namespace pointwise
}  // namespace

void label_points(SegmentTable& table, int16_t& labels)
{
    using namespace pointwise;
    gather(table);
    PointRoom& room = table.points;
    index_x(room);
    if (room.count == 0)
        return;
    int open = room.count;
    for (int i = 1; i <= table.segment_count && open > 0; ++i) {
        const Segment& s = table.segments[i];
        if (s.x1 != s.x2 || s.y1 != s.y2) {
            label_run(room, s, open);
            keep_open(table, open);
        }
    }
    // The points at one place stay together: all on a segment, or none.
    for (int k = 0; k < room.count; ++k) {
        const bool same_place = k > 0 && room.x[k] == room.x[k - 1] && room.y[k] == room.y[k - 1];
        if (room.label[k] < 0)
            room.label[k] = same_place ? room.label[k - 1] : ++labels;
        table.segments[room.segment[k]].component = room.label[k];
    }
}
