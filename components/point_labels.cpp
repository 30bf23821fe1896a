// A point touches a segment of positive length exactly when it lies in the
// segment's box and on its line (the touch test's box steps, and its
// orientation steps, where the point's own line gives 0), and another point
// exactly when the two are one. Every segment it lies on passes through it,
// so all of them touch each other and share a label: any one gives the
// point's.
//
// With the points sorted by x, those in a segment's box lie in the run of
// x from its left edge to its right one. A segment whose box spans at most
// 32767 on each axis tests its run sixteen points at a time in SSE2, by its
// line alone: dx * y - dy * x, with dx and dy within +-32767, is a sum of
// two products below 2^30 each, exact in 32 bits for every 16-bit point,
// and equals the segment's own value exactly on its line. Points on the
// line are rare, so only they take the box and the label in turn. Larger
// segments test the box eight points at a time, and the points in it by
// orientation() itself.
#include "point_labels.h"

#include <emmintrin.h>

#include <algorithm>

namespace {
namespace pointwise {

constexpr int lanes = 8;

uint64_t biased(int16_t v) { return static_cast<uint16_t>(v) ^ 0x8000u; }

// pad fills the room's last group of eight, and the run of sixteen past
// the last point of the pairs: labelled, and outside every run of x, so
// never taken.
void pad(PointRoom& room)
{
    for (int k = room.count; k % lanes != 0; ++k)
        room.x[k] = room.y[k] = 0, room.label[k] = 0;
    for (int k = 2 * room.count; k < 2 * (room.count + PointRoom::run); ++k)
        room.yx[k] = 0;
}

void put_point(PointRoom& room, int k, int16_t x, int16_t y, int16_t segment)
{
    room.x[k] = x, room.y[k] = y, room.yx[2 * k] = y, room.yx[2 * k + 1] = x;
    room.segment[k] = segment;
    room.label[k] = -1;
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
        const auto i = static_cast<int16_t>(room.keys[k] & 0xFFFF);
        put_point(room, k, table.segments[i].x1, table.segments[i].y1, i);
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

// Run: the points from `from` to `end` take in every point whose x is in
// a segment's run of x, and a few beside it, those of the pieces at its
// ends. A run that misses the points' x is empty.
struct Run {
    int from, end;
};

Run run_of(const PointRoom& room, int16_t left, int16_t right)
{
    const int16_t least = room.x[0], most = room.x[room.count - 1];
    if (left > most || right < least)
        return {0, 0};
    const int lo = max16(left, least) - least, hi = min16(right, most) - least;
    return {room.piece_start[lo >> room.shift], room.piece_start[(hi >> room.shift) + 1]};
}

__m128i at(const int16_t* v) { return _mm_load_si128(reinterpret_cast<const __m128i*>(v)); }

unsigned bits_of(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(mask, _mm_setzero_si128())));
}

// Box: a large segment's box, spread over the lanes.
struct Box {
    __m128i lo_x, hi_x, lo_y, hi_y;
};

Box box_of(const Segment& s)
{
    return {_mm_set1_epi16(min16(s.x1, s.x2)), _mm_set1_epi16(max16(s.x1, s.x2)),
            _mm_set1_epi16(min16(s.y1, s.y2)), _mm_set1_epi16(max16(s.y1, s.y2))};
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

// label_boxed gives the open points of the run on a large segment s its
// label, and counts them off `open`.
void label_boxed(PointRoom& room, const Segment& s, Run run, int& open)
{
    const Box box = box_of(s);
    for (int g = run.from & ~(lanes - 1); g < run.end; g += lanes) {
        unsigned hits = boxed_bits(room, box, g);
        for (; hits != 0; hits &= hits - 1) {
            const int k = g + __builtin_ctz(hits);  // hits != 0
            if (orientation(s, room.x[k], room.y[k]) == 0)
                room.label[k] = s.component, --open;
        }
    }
}

// Line: a small segment's line, dx * y - dy * x == c, spread over the lanes.
struct Line {
    __m128i factors;  // dx, -dy in each 32-bit lane, against a point's y, x
    __m128i c;
};

Line line_form(const Segment& s)
{
    const int dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const auto factors = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(dx)) |
                                              static_cast<uint32_t>(static_cast<uint16_t>(-dy)) << 16);
    return {_mm_set1_epi32(factors), _mm_set1_epi32(dx * s.y1 - dy * s.x1)};
}

__m128i on_line(const int16_t* yx, const Line& line)
{
    return _mm_cmpeq_epi32(_mm_madd_epi16(at(yx), line.factors), line.c);
}

// on_line_bits: the points of the sixteen from g on the line, one bit each.
unsigned on_line_bits(const PointRoom& room, const Line& line, int g)
{
    const int16_t* yx = room.yx + 2 * g;
    const __m128i low = _mm_packs_epi32(on_line(yx, line), on_line(yx + 8, line));
    const __m128i high = _mm_packs_epi32(on_line(yx + 16, line), on_line(yx + 24, line));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

// take_hits gives the open points of `hits`, from g on, on the line of s
// and in its box its label. The runs of sixteen start on a whole pair of
// lanes and end past the run, and its pieces take in points beside the
// box: a point on the line may lie outside it, or past the last point.
[[gnu::noinline]] void take_hits(PointRoom& room, const Segment& s, int g, int end, unsigned hits, int& open)
{
    const int16_t lo_x = min16(s.x1, s.x2), hi_x = max16(s.x1, s.x2), lo_y = min16(s.y1, s.y2), hi_y = max16(s.y1, s.y2);
    for (; hits != 0; hits &= hits - 1) {
        const int k = g + __builtin_ctz(hits);  // hits != 0
        if (k >= end || room.label[k] >= 0)
            continue;
        if (room.x[k] >= lo_x && room.x[k] <= hi_x && room.y[k] >= lo_y && room.y[k] <= hi_y)
            room.label[k] = s.component, --open;
    }
}

// label_on_line gives the open points of the run on a small segment s its
// label, and counts them off `open`.
void label_on_line(PointRoom& room, const Segment& s, Run run, int& open)
{
    const Line line = line_form(s);
    for (int g = run.from & ~3; g < run.end; g += PointRoom::run) {
        const unsigned hits = on_line_bits(room, line, g);
        if (__builtin_expect(hits != 0, 0))
            take_hits(room, s, g, run.end, hits, open);
    }
}

// label_run gives the open points on segment s its label, and counts them
// off `open`.
void label_run(PointRoom& room, const Segment& s, int& open)
{
    const Run run = run_of(room, min16(s.x1, s.x2), max16(s.x1, s.x2));
    // Within +-32767 on each axis: one unsigned test for each.
    const bool small = static_cast<unsigned>(s.x2 - s.x1 + INT16_MAX) <= 2u * INT16_MAX &&
                       static_cast<unsigned>(s.y2 - s.y1 + INT16_MAX) <= 2u * INT16_MAX;
    if (small)
        label_on_line(room, s, run, open);
    else
        label_boxed(room, s, run, open);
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
        put_point(room, kept++, room.x[k], room.y[k], room.segment[k]);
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
