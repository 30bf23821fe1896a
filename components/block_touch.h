// The touch test over eight positions of a SegmentBoxes at once,
// in SSE2 (part of every x86-64 processor). Inline: it runs for every block
// a scan visits, up to N * N / 16 times.
//
// Contracts:
// - A bit k of a result stands for position p0 + k; p0 is a multiple of
//   block_lanes.
// - A pair is near when the probe's segment and the position's lie within
//   a span of 32767 on each axis; on a narrow table (every x, and every y,
//   within such a span) every pair is. line_bits and end_bits are exact for
//   near pairs only.
// - The near positions set in open_bits, box_bits, line_bits and end_bits
//   are exactly the unlabelled near positions whose segment touches the
//   probe's (segments_touch, bit for bit), in whatever order they are
//   applied.
//
// Why line_bits and end_bits are the orientation steps of segments_touch for
// a near pair:
// - Every factor is a difference of two coordinates of the pair on one
//   axis, so at most 32767 in size: the 16-bit subtraction, which wraps,
//   gives it exactly, and so does the negation in `turn`.
// - _mm_madd_epi16 forms a * b + c * d of such factors in 32 bits; each
//   product is at most 32767^2, the sum at most 2 * 32767^2 < 2^31: exact.
//   Each sum is a cross product of orientation(), or its negation: the
//   probe's own line is seen through its `turn`, -(x2 - x1), y2 - y1, which
//   negates both of its cross products and so keeps whether they agree.
// - _mm_packs_epi32 saturates to 16 bits, which keeps each sign and zero.
// - same_side is true exactly where the product of the two signs is > 0,
//   the condition that rejects a pair in segments_touch.
#pragma once
#include <emmintrin.h>

#include <cstring>

#include "segments.h"

constexpr int block_lanes = 8;

// Probe: one segment's box, endpoints and turn, in every lane; for far
// pairs its first end and its direction as doubles.
struct Probe {
    __m128i lo_x, hi_x, lo_y, hi_y;
    __m128i x1, y1, x2, y2;
    __m128i turn;  // the segment's pair of SegmentBoxes::turn, in each 32-bit lane
    __m128d from_x, from_y, dx, dy;
};

namespace lanes {

inline __m128i at(const int16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }

// bits_of: bit k set when 16-bit lane k of the mask is all ones.
inline unsigned bits_of(__m128i mask)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(mask, _mm_setzero_si128())));
}

// crosses: per lane k, ey_k * f0 + ex_k * f1 for the factor pair (f0, f1)
// of lane k (lanes 0-3 from `low`, 4-7 from `high`), sign kept in 16 bits.
inline __m128i crosses(__m128i ey, __m128i ex, __m128i low, __m128i high)
{
    __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(ey, ex), low);
    __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(ey, ex), high);
    return _mm_packs_epi32(lo, hi);
}

inline __m128i same_side(__m128i a, __m128i b)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i above = _mm_and_si128(_mm_cmpgt_epi16(a, zero), _mm_cmpgt_epi16(b, zero));
    __m128i below = _mm_and_si128(_mm_cmplt_epi16(a, zero), _mm_cmplt_epi16(b, zero));
    return _mm_or_si128(above, below);
}

}  // namespace lanes

// probe_of spreads segment s.
inline Probe probe_of(const Segment& s)
{
    // The turn as SegmentBoxes keeps it: exact for near pairs.
    const auto turn = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(low_16(-(s.x2 - s.x1)))) |
                                           static_cast<uint32_t>(static_cast<uint16_t>(low_16(s.y2 - s.y1))) << 16);
    return {_mm_set1_epi16(min16(s.x1, s.x2)),
            _mm_set1_epi16(max16(s.x1, s.x2)),
            _mm_set1_epi16(min16(s.y1, s.y2)),
            _mm_set1_epi16(max16(s.y1, s.y2)),
            _mm_set1_epi16(s.x1),
            _mm_set1_epi16(s.y1),
            _mm_set1_epi16(s.x2),
            _mm_set1_epi16(s.y2),
            _mm_set1_epi32(turn),
            _mm_set1_pd(s.x1),
            _mm_set1_pd(s.y1),
            _mm_set1_pd(s.x2 - s.x1),
            _mm_set1_pd(s.y2 - s.y1)};
}

// probe_at spreads the segment at position p.
inline Probe probe_at(const SegmentBoxes& b, int p)
{
    return probe_of({b.x1[p], b.y1[p], b.x2[p], b.y2[p], 0});
}

// open_bits: the unlabelled positions.
[[gnu::always_inline]] inline unsigned open_bits(const SegmentBoxes& b, int p0)
{
    return lanes::bits_of(_mm_cmplt_epi16(lanes::at(b.label + p0), _mm_setzero_si128()));
}

// box_bits: those of the positions in `wanted` whose box meets the probe's,
// the first two steps of the touch test.
[[gnu::always_inline]] inline unsigned box_bits(const SegmentBoxes& b, const Probe& q, int p0, unsigned wanted)
{
    using lanes::at;
    __m128i apart = _mm_or_si128(_mm_cmpgt_epi16(at(b.lo_x + p0), q.hi_x), _mm_cmpgt_epi16(q.lo_x, at(b.hi_x + p0)));
    apart = _mm_or_si128(apart, _mm_cmpgt_epi16(at(b.lo_y + p0), q.hi_y));
    apart = _mm_or_si128(apart, _mm_cmpgt_epi16(q.lo_y, at(b.hi_y + p0)));
    return wanted & ~lanes::bits_of(apart);
}

// near_bits: those of the positions in `wanted` that make a near pair with
// the probe. A span of 0..65535 wraps in 16 bits to itself modulo 2^16,
// which is negative exactly from 32768 on.
[[gnu::always_inline]] inline unsigned near_bits(const SegmentBoxes& b, const Probe& q, int p0, unsigned wanted)
{
    using lanes::at;
    const __m128i span_x = _mm_sub_epi16(_mm_max_epi16(at(b.hi_x + p0), q.hi_x), _mm_min_epi16(at(b.lo_x + p0), q.lo_x));
    const __m128i span_y = _mm_sub_epi16(_mm_max_epi16(at(b.hi_y + p0), q.hi_y), _mm_min_epi16(at(b.lo_y + p0), q.lo_y));
    return wanted & ~lanes::bits_of(_mm_cmplt_epi16(_mm_or_si128(span_x, span_y), _mm_setzero_si128()));
}

// line_bits: for near pairs, those of the positions in `wanted` whose
// two ends do not lie strictly on one side of the probe's line (the third
// step of the touch test). Parallel segments are mostly settled here.
[[gnu::always_inline]] inline unsigned line_bits(const SegmentBoxes& b, const Probe& q, int p0, unsigned wanted)
{
    using lanes::at, lanes::bits_of, lanes::crosses;
    const __m128i first = crosses(_mm_sub_epi16(at(b.y1 + p0), q.y1), _mm_sub_epi16(at(b.x1 + p0), q.x1), q.turn, q.turn);
    const __m128i second = crosses(_mm_sub_epi16(at(b.y2 + p0), q.y1), _mm_sub_epi16(at(b.x2 + p0), q.x1), q.turn, q.turn);
    return wanted & ~bits_of(lanes::same_side(first, second));
}

// end_bits: for near pairs, those of the positions in `wanted` whose
// line does not have both of the probe's ends strictly on one side (the
// fourth step).
[[gnu::always_inline]] inline unsigned end_bits(const SegmentBoxes& b, const Probe& q, int p0, unsigned wanted)
{
    using lanes::at, lanes::bits_of, lanes::crosses;
    const __m128i x1 = at(b.x1 + p0), y1 = at(b.y1 + p0);
    const __m128i turn_lo = at(b.turn + 2 * p0), turn_hi = at(b.turn + 2 * p0 + 8);
    const __m128i third = crosses(_mm_sub_epi16(y1, q.y1), _mm_sub_epi16(x1, q.x1), turn_lo, turn_hi);
    const __m128i fourth = crosses(_mm_sub_epi16(y1, q.y2), _mm_sub_epi16(x1, q.x2), turn_lo, turn_hi);
    return wanted & ~bits_of(lanes::same_side(third, fourth));
}

namespace lanes {

// halves: the 16-bit lanes 2q and 2q + 1 of v as doubles, exactly.
inline __m128d halves(__m128i v, int q)
{
    __m128i wide = _mm_srai_epi32(q < 2 ? _mm_unpacklo_epi16(v, v) : _mm_unpackhi_epi16(v, v), 16);
    return _mm_cvtepi32_pd(q % 2 ? _mm_shuffle_epi32(wide, 0xEE) : wide);
}

// cross_pd: orientation()'s cross product of the line from (x0, y0) in
// direction (dx, dy) with the points (x, y), two lanes at once. Each
// difference has at most 17 bits and each product 34, so every step is
// exact in double.
inline __m128d cross_pd(__m128d x0, __m128d y0, __m128d dx, __m128d dy, __m128d x, __m128d y)
{
    return _mm_sub_pd(_mm_mul_pd(dx, _mm_sub_pd(y, y0)), _mm_mul_pd(dy, _mm_sub_pd(x, x0)));
}

// apart_pd: the lanes whose two cross products have one sign, not 0: a
// segment's ends strictly on one side of a line.
inline unsigned apart_pd(__m128d first, __m128d second)
{
    const __m128d zero = _mm_setzero_pd();
    const __m128d above = _mm_and_pd(_mm_cmpgt_pd(first, zero), _mm_cmpgt_pd(second, zero));
    const __m128d below = _mm_and_pd(_mm_cmplt_pd(first, zero), _mm_cmplt_pd(second, zero));
    return static_cast<unsigned>(_mm_movemask_pd(_mm_or_pd(above, below)));
}

}  // namespace lanes

// far_bits: those of the positions in `wanted` that pass the orientation
// steps of the touch test, in doubles: exact for every pair, near or far.
// A pair of lanes whose line step rejects both skips the end step.
[[gnu::always_inline]] inline unsigned far_bits(const SegmentBoxes& b, const Probe& q, int p0, unsigned wanted)
{
    using lanes::at, lanes::halves, lanes::cross_pd, lanes::apart_pd;
    const __m128i x1 = at(b.x1 + p0), y1 = at(b.y1 + p0), x2 = at(b.x2 + p0), y2 = at(b.y2 + p0);
    const __m128d to_x = _mm_add_pd(q.from_x, q.dx), to_y = _mm_add_pd(q.from_y, q.dy);
    unsigned apart = 0;
    for (int k = 0; k < 4; ++k) {
        if ((wanted >> (2 * k) & 3) == 0)
            continue;
        const __m128d from_x = halves(x1, k), from_y = halves(y1, k), end_x = halves(x2, k), end_y = halves(y2, k);
        unsigned pair = apart_pd(cross_pd(q.from_x, q.from_y, q.dx, q.dy, from_x, from_y), cross_pd(q.from_x, q.from_y, q.dx, q.dy, end_x, end_y));
        if (pair != 3) {
            const __m128d dx = _mm_sub_pd(end_x, from_x), dy = _mm_sub_pd(end_y, from_y);
            pair |= apart_pd(cross_pd(from_x, from_y, dx, dy, q.from_x, q.from_y), cross_pd(from_x, from_y, dx, dy, to_x, to_y));
        }
        apart |= pair << (2 * k);
    }
    return wanted & ~apart;
}

namespace lanes {

// count_of: the bits set among the low eight, in a few steps where the
// builtin, without the popcnt instruction, calls the library.
inline int count_of(unsigned bits)
{
    bits = bits - (bits >> 1 & 0x55u);
    bits = (bits & 0x33u) + (bits >> 2 & 0x33u);
    return static_cast<int>((bits + (bits >> 4)) & 0x0Fu);
}

}  // namespace lanes

// Hits: positions of a block whose pair with the probe passed the touch
// test.
struct Hits {
    unsigned touch;
    int boxed;  // on a wide table, the positions that passed the box steps
};

// near_group tests the unlabelled positions of the group of eight from p
// on a narrow table, where every pair is near. The line test comes before
// the box test: on the worst tables, where all boxes meet, it settles most
// pairs. Where the boxes are placed in the Z order, each block's box is
// still several times larger than its segments' (segment_boxes.cpp), most
// of which a probe's box misses: there the box test, the cheaper one, comes
// first (BoxFirst).
template <bool BoxFirst>
[[gnu::always_inline]] inline unsigned near_group(const SegmentBoxes& b, const Probe& probe, int p)
{
    unsigned bits = open_bits(b, p);
    if (BoxFirst) {
        bits = bits ? box_bits(b, probe, p, bits) : 0;
        bits = bits ? line_bits(b, probe, p, bits) : 0;
    } else {
        bits = bits ? line_bits(b, probe, p, bits) : 0;
        bits = bits ? box_bits(b, probe, p, bits) : 0;
    }
    return bits ? end_bits(b, probe, p, bits) : 0;
}

// wide_group tests the unlabelled positions of the group of eight from p
// on a table that is not narrow: near pairs in 16 bits, far ones in
// doubles. It adds those that pass the box steps to `boxed`.
[[gnu::always_inline]] inline unsigned wide_group(const SegmentBoxes& b, const Probe& probe, int p, int& boxed)
{
    const unsigned open = open_bits(b, p);
    const unsigned in_box = open ? box_bits(b, probe, p, open) : 0;
    const unsigned near = in_box ? near_bits(b, probe, p, in_box) : 0;
    const unsigned far = in_box & ~near ? far_bits(b, probe, p, in_box & ~near) : 0;
    boxed += lanes::count_of(in_box);
    return (near ? end_bits(b, probe, p, line_bits(b, probe, p, near)) : 0) | far;
}

// block_hits tests the unlabelled positions of the block from p0.
[[gnu::always_inline]] inline Hits block_hits(const SegmentBoxes& b, const Probe& probe, int p0)
{
    Hits hits{0, 0};
    if (b.narrow && b.box_first) {
        for (int k = 0; k < SegmentBoxes::block; k += block_lanes)
            hits.touch |= near_group<true>(b, probe, p0 + k) << k;
        return hits;
    }
    if (b.narrow) {
        for (int k = 0; k < SegmentBoxes::block; k += block_lanes)
            hits.touch |= near_group<false>(b, probe, p0 + k) << k;
        return hits;
    }
    for (int k = 0; k < SegmentBoxes::block; k += block_lanes)
        hits.touch |= wide_group(b, probe, p0 + k, hits.boxed) << k;
    return hits;
}

// block_touches: whether the block from p0 holds an unlabelled position
// that touches the probe; it stops at the first group of eight with one.
[[gnu::always_inline]] inline bool block_touches(const SegmentBoxes& b, const Probe& probe, int p0)
{
    int boxed = 0;
    for (int k = 0; k < SegmentBoxes::block; k += block_lanes) {
        const int p = p0 + k;
        const unsigned found = !b.narrow ? wide_group(b, probe, p, boxed) : b.box_first ? near_group<true>(b, probe, p) : near_group<false>(b, probe, p);
        if (found != 0)
            return true;
    }
    return false;
}
