// With the points sorted by x, those in a segment's box lie in the run of
// x from its left edge to its right one. A segment whose box spans at most
// 32767 on each axis tests its run sixteen points at a time in SSE2, by its
// line alone: dx * y - dy * x, with dx and dy within +-32767, is a sum of
// two products below 2^30 each, exact in 32 bits for every 16-bit point,
// and equals the segment's own value exactly on its line. Points on the
// line are rare, so only they take the box and the label in turn. Larger
// segments test the box eight points at a time, and the points in it by
// orientation() itself.
#include "point_lines.h"

#include <emmintrin.h>

#include <algorithm>

namespace {
namespace linewise {

constexpr int lanes = LineRoom::group;

__m128i at(const int16_t* v) { return _mm_load_si128(reinterpret_cast<const __m128i*>(v)); }

void put(int16_t* v, __m128i x) { _mm_store_si128(reinterpret_cast<__m128i*>(v), x); }

unsigned bits_of(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(mask, _mm_setzero_si128())));
}

// column: one field of the eight segments from s on.
template <int16_t Segment::*field>
__m128i column(const Segment* s)
{
    __m128i v = _mm_cvtsi32_si128(static_cast<uint16_t>(s[0].*field));
    v = _mm_insert_epi16(v, s[1].*field, 1), v = _mm_insert_epi16(v, s[2].*field, 2);
    v = _mm_insert_epi16(v, s[3].*field, 3), v = _mm_insert_epi16(v, s[4].*field, 4);
    v = _mm_insert_epi16(v, s[5].*field, 5), v = _mm_insert_epi16(v, s[6].*field, 6);
    return _mm_insert_epi16(v, s[7].*field, 7);
}

// find_eight fills the room's places from b on with the eight segments
// from s on.
void find_eight(const Segment* s, LineRoom& lines, int b)
{
    const __m128i x1 = column<&Segment::x1>(s), y1 = column<&Segment::y1>(s);
    const __m128i x2 = column<&Segment::x2>(s), y2 = column<&Segment::y2>(s);
    const __m128i lo_x = _mm_min_epi16(x1, x2), hi_x = _mm_max_epi16(x1, x2);
    put(lines.left + b, lo_x), put(lines.right + b, hi_x);
    lines.points[b / lanes] = static_cast<uint8_t>(bits_of(_mm_and_si128(_mm_cmpeq_epi16(x1, x2), _mm_cmpeq_epi16(y1, y2))));
    // A span, hi - lo, is exact as an unsigned 16-bit value: read signed,
    // it is negative exactly above 32767.
    const __m128i spans = _mm_or_si128(_mm_sub_epi16(hi_x, lo_x), _mm_sub_epi16(_mm_max_epi16(y1, y2), _mm_min_epi16(y1, y2)));
    lines.large[b / lanes] = static_cast<uint8_t>(bits_of(_mm_cmplt_epi16(spans, _mm_setzero_si128())));
    // The rest is exact for the small segments only.
    const __m128i dx = _mm_sub_epi16(x2, x1), minus_dy = _mm_sub_epi16(y1, y2);
    const __m128i low = _mm_unpacklo_epi16(dx, minus_dy), high = _mm_unpackhi_epi16(dx, minus_dy);
    const __m128i c_low = _mm_madd_epi16(_mm_unpacklo_epi16(y1, x1), low), c_high = _mm_madd_epi16(_mm_unpackhi_epi16(y1, x1), high);
    __m128i* line = reinterpret_cast<__m128i*>(lines.line + 2 * b);
    _mm_store_si128(line, _mm_unpacklo_epi32(low, c_low)), _mm_store_si128(line + 1, _mm_unpackhi_epi32(low, c_low));
    _mm_store_si128(line + 2, _mm_unpacklo_epi32(high, c_high)), _mm_store_si128(line + 3, _mm_unpackhi_epi32(high, c_high));
}

// Run: the points from `from` to `end` take in every point whose x is in
// a segment's run of x, and a few beside it, those of the pieces at its
// ends.
struct Run {
    int from, end;
};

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
    put(first, _mm_srl_epi16(lo, shift));
    put(last, _mm_add_epi16(_mm_srl_epi16(hi, shift), _mm_set1_epi16(1)));
    return bits_of(_mm_or_si128(_mm_cmpgt_epi16(left, most), _mm_cmpgt_epi16(least, right)));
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
        for (unsigned hits = boxed_bits(room, box, g); hits != 0; hits &= hits - 1) {
            const int k = g + __builtin_ctz(hits);  // hits != 0
            if (orientation(s, room.x[k], room.y[k]) == 0)
                room.label[k] = s.component, --open;
        }
    }
}

// on_line: the four points from yx on the line, as a mask. An unaligned
// load is not folded into the product: the factors stay in their
// register, not copied for each.
__m128i on_line(const int16_t* yx, __m128i factors, __m128i c)
{
    return _mm_cmpeq_epi32(_mm_madd_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(yx)), factors), c);
}

// on_line_bits: the points of the sixteen from yx on the line, one bit each.
unsigned on_line_bits(const int16_t* yx, __m128i factors, __m128i c)
{
    const __m128i low = _mm_packs_epi32(on_line(yx, factors, c), on_line(yx + 8, factors, c));
    const __m128i high = _mm_packs_epi32(on_line(yx + 16, factors, c), on_line(yx + 24, factors, c));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
}

// take_hits gives the open points of `hits`, from g on, on the line of
// segment i and in its box its label. The runs of sixteen end past the
// run, and its pieces take in points beside the box: a point on the line
// may lie outside it, or past the last point.
[[gnu::noinline]] void take_hits(SegmentTable& table, int i, int g, int end, unsigned hits, int& open)
{
    PointRoom& room = table.points;
    const Segment& s = table.segments[i];
    const int16_t lo_x = min16(s.x1, s.x2), hi_x = max16(s.x1, s.x2), lo_y = min16(s.y1, s.y2), hi_y = max16(s.y1, s.y2);
    for (; hits != 0; hits &= hits - 1) {
        const int k = g + __builtin_ctz(hits);  // hits != 0
        if (k >= end || room.label[k] >= 0)
            continue;
        if (room.x[k] >= lo_x && room.x[k] <= hi_x && room.y[k] >= lo_y && room.y[k] <= hi_y)
            room.label[k] = s.component, --open;
    }
}

// label_on_line gives the open points of the run on small segment i its
// label, and counts them off `open`; `line` holds its factors, then c, in
// the low lanes.
void label_on_line(SegmentTable& table, int i, __m128i line, Run run, int& open)
{
    const int16_t* yx = table.points.yx;
    const __m128i factors = _mm_shuffle_epi32(line, 0x00), c = _mm_shuffle_epi32(line, 0x55);
    for (int g = run.from; g < run.end; g += PointRoom::run) {
        const unsigned hits = on_line_bits(yx + 2 * g, factors, c);
        if (__builtin_expect(hits != 0, 0))
            take_hits(table, i, g, run.end, hits, open);
    }
}

// label_eight gives the open points on the eight segments of the room
// from b on their labels, and counts them off `open`.
void label_eight(SegmentTable& table, const LineRoom& lines, int b, int& open)
{
    PointRoom& room = table.points;
    alignas(16) int16_t first[lanes], last[lanes];
    const unsigned missed = pieces_of(room, lines, b, first, last) | lines.points[b / lanes];
    const unsigned wanted = ~missed & 0xFFu, large = lines.large[b / lanes];
    for (unsigned left = wanted & large; left != 0; left &= left - 1) {
        const int k = __builtin_ctz(left);  // left != 0
        label_boxed(room, table.segments[lines.first + b + k], {room.piece_start[first[k]], room.piece_start[last[k]]}, open);
    }
    for (unsigned left = wanted & ~large; left != 0; left &= left - 1) {
        const int k = __builtin_ctz(left);  // left != 0
        const Run run{room.piece_start[first[k]], room.piece_start[last[k]]};
        if (run.from < run.end) {
            const __m128i line = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lines.line + 2 * (b + k)));
            label_on_line(table, lines.first + b + k, line, run, open);
        }
    }
}

}  // namespace linewise
}  // namespace

void find_lines(const SegmentTable& table, int first, LineRoom& lines)
{
    using namespace linewise;
    lines.first = first;
    lines.count = std::min(LineRoom::size, table.segment_count - first + 1);
    for (int b = 0; b < lines.count; b += linewise::lanes) {
        // The last few are read from a copy, filled with points: they test
        // nothing.
        Segment tail[linewise::lanes] = {};
        const Segment* s = table.segments + first + b;
        if (lines.count - b < linewise::lanes) {
            std::copy(s, s + (lines.count - b), tail);
            s = tail;
        }
        find_eight(s, lines, b);
    }
}

int label_lines(SegmentTable& table, const LineRoom& lines, int b, int& open)
{
    for (; b < lines.count; b += linewise::lanes) {
        linewise::label_eight(table, lines, b, open);
        if (2 * open <= table.points.count)
            return b + linewise::lanes;
    }
    return b;
}
