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

// LineRoom: a run of the table's segments of positive length, in the
// order of their numbers, one array per field, padded to a whole group of
// eight: their ends, and then their runs of x and their lines,
// dx * y - dy * x == c, with the factors dx, -dy paired against a point's
// y, x. The runs are taken one after another, so that a table whose points
// are all found early finds no more lines.
struct LineRoom {
    static constexpr int size = 64;
    alignas(16) int16_t x1[size], y1[size], x2[size], y2[size];
    alignas(16) int16_t left[size], right[size];
    alignas(16) int32_t factors[size], c[size];
    uint8_t large[size / lanes];  // bit k of byte b: line 8 b + k spans more than 32767 on an axis
    int16_t segment[size];
    int count;
};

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
        const Segment& s = table.segments[i];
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

// list_lines lists the segments of positive length from segment i on, up
// to a room full, and gives the first segment not looked at.
int list_lines(const SegmentTable& table, int i, LineRoom& room)
{
    int lines = 0;
    for (; i <= table.segment_count && lines < LineRoom::size; ++i) {
        const Segment& s = table.segments[i];
        if (s.x1 == s.x2 && s.y1 == s.y2)
            continue;
        room.x1[lines] = s.x1, room.y1[lines] = s.y1, room.x2[lines] = s.x2, room.y2[lines] = s.y2;
        room.segment[lines++] = static_cast<int16_t>(i);
    }
    room.count = lines;
    for (; lines % lanes != 0; ++lines)
        room.x1[lines] = room.y1[lines] = room.x2[lines] = room.y2[lines] = 0;
    return i;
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
// ends.
struct Run {
    int from, end;
};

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

// find_lines fills the runs of x, the lines, and the bits of the large
// ones, eight segments a step.
void find_lines(LineRoom& room)
{
    const __m128i zero = _mm_setzero_si128();
    for (int b = 0; b < room.count; b += lanes) {
        const __m128i x1 = at(room.x1 + b), y1 = at(room.y1 + b), x2 = at(room.x2 + b), y2 = at(room.y2 + b);
        const __m128i lo_x = _mm_min_epi16(x1, x2), hi_x = _mm_max_epi16(x1, x2);
        _mm_store_si128(reinterpret_cast<__m128i*>(room.left + b), lo_x);
        _mm_store_si128(reinterpret_cast<__m128i*>(room.right + b), hi_x);
        // A span, hi - lo, is exact as an unsigned 16-bit value: read
        // signed, it is negative exactly above 32767.
        const __m128i spans = _mm_or_si128(_mm_sub_epi16(hi_x, lo_x), _mm_sub_epi16(_mm_max_epi16(y1, y2), _mm_min_epi16(y1, y2)));
        room.large[b / lanes] = static_cast<uint8_t>(bits_of(_mm_cmplt_epi16(spans, zero)));
        // The rest is exact for the small ones only.
        const __m128i dx = _mm_sub_epi16(x2, x1), minus_dy = _mm_sub_epi16(y1, y2);
        const __m128i low = _mm_unpacklo_epi16(dx, minus_dy), high = _mm_unpackhi_epi16(dx, minus_dy);
        _mm_store_si128(reinterpret_cast<__m128i*>(room.factors + b), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(room.factors + b + 4), high);
        _mm_store_si128(reinterpret_cast<__m128i*>(room.c + b), _mm_madd_epi16(_mm_unpacklo_epi16(y1, x1), low));
        _mm_store_si128(reinterpret_cast<__m128i*>(room.c + b + 4), _mm_madd_epi16(_mm_unpackhi_epi16(y1, x1), high));
    }
}

// pieces_of gives the pieces of x of the ends of the runs of the eight
// segments from b on, and the bits of those whose run misses the points'
// x, for which the pieces are not found.
unsigned pieces_of(const PointRoom& room, const LineRoom& lines, int b, int16_t* first, int16_t* last)
{
    const __m128i least = _mm_set1_epi16(room.x[0]), most = _mm_set1_epi16(room.x[room.count - 1]);
    const __m128i left = at(lines.left + b), right = at(lines.right + b), shift = _mm_cvtsi32_si128(room.shift);
    // Within the points' x, an offset from the least is below 65536, and
    // its piece its logical shift.
    const __m128i lo = _mm_sub_epi16(_mm_max_epi16(left, least), least), hi = _mm_sub_epi16(_mm_min_epi16(right, most), least);
    _mm_store_si128(reinterpret_cast<__m128i*>(first), _mm_srl_epi16(lo, shift));
    _mm_store_si128(reinterpret_cast<__m128i*>(last), _mm_srl_epi16(hi, shift));
    return bits_of(_mm_or_si128(_mm_cmpgt_epi16(left, most), _mm_cmpgt_epi16(least, right)));
}

__m128i on_line(const int16_t* yx, __m128i factors, __m128i c)
{
    return _mm_cmpeq_epi32(_mm_madd_epi16(at(yx), factors), c);
}

// on_line_bits: the points of the sixteen from yx on the line, one bit each.
unsigned on_line_bits(const int16_t* yx, __m128i factors, __m128i c)
{
    const __m128i low = _mm_packs_epi32(on_line(yx, factors, c), on_line(yx + 8, factors, c));
    const __m128i high = _mm_packs_epi32(on_line(yx + 16, factors, c), on_line(yx + 24, factors, c));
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

// label_on_line gives the open points of the run on small line j its
// label, and counts them off `open`.
void label_on_line(SegmentTable& table, const LineRoom& lines, int j, Run run, int& open)
{
    PointRoom& room = table.points;
    const __m128i factors = _mm_set1_epi32(lines.factors[j]), c = _mm_set1_epi32(lines.c[j]);
    for (int g = run.from & ~3; g < run.end; g += PointRoom::run) {
        const unsigned hits = on_line_bits(room.yx + 2 * g, factors, c);
        if (__builtin_expect(hits != 0, 0))
            take_hits(room, table.segments[lines.segment[j]], g, run.end, hits, open);
    }
}

// label_block gives the open points on the eight lines from b on their
// labels, and counts them off `open`.
void label_block(SegmentTable& table, const LineRoom& lines, int b, int& open)
{
    PointRoom& room = table.points;
    alignas(16) int16_t first[lanes], last[lanes];
    const unsigned missed = pieces_of(room, lines, b, first, last);
    const unsigned here = lines.count - b < lanes ? (1u << (lines.count - b)) - 1 : 0xFFu;
    for (unsigned left = here & ~missed; left != 0; left &= left - 1) {
        const int k = __builtin_ctz(left);  // left != 0
        const Run run{room.piece_start[first[k]], room.piece_start[last[k] + 1]};
        if (run.from >= run.end)
            continue;
        if (lines.large[b / lanes] >> k & 1)
            label_boxed(room, table.segments[lines.segment[b + k]], run, open);
        else
            label_on_line(table, lines, b + k, run, open);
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
    LineRoom lines;
    int open = room.count;
    for (int i = 1; i <= table.segment_count && open > 0;) {
        i = list_lines(table, i, lines);
        find_lines(lines);
        for (int b = 0; b < lines.count && open > 0; b += pointwise::lanes) {
            label_block(table, lines, b, open);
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
