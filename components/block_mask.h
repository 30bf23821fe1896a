// The blocks a scan must visit, all 64 at once in SSE2: one bit per block
// the box around whose unlabelled segments meets the probe's box. On the
// dense tables most blocks are labelled, or their unlabelled segments lie
// away from the probe; testing them one by one in the scan's loop cost more
// than the touch tests of the rest.
//
// Contract: bit k of candidate_blocks is set exactly when block k's open box
// (SegmentBoxes) is fresh and meets [lo_x, hi_x] x [lo_y, hi_y]; an empty
// box, and so every block past used_blocks, meets nothing.
#pragma once
#include <emmintrin.h>

#include "segments.h"

namespace mask_lanes {

inline __m128i at(const int16_t* v) { return _mm_load_si128(reinterpret_cast<const __m128i*>(v)); }

// spread: the least (Least) or greatest lane of v in every lane.
template <bool Least>
__m128i spread(__m128i v)
{
    auto pick = [](__m128i a, __m128i b) { return Least ? _mm_min_epi16(a, b) : _mm_max_epi16(a, b); };
    v = pick(v, _mm_shuffle_epi32(v, 0x4E));
    v = pick(v, _mm_shuffle_epi32(v, 0xB1));
    return pick(v, _mm_shufflelo_epi16(v, 0xB1));
}

// extreme: the least (Least) or greatest of the 16 values from v whose
// lanes are set in open0 and open1; with no lane set, the other end of the
// range, so that an empty box has lo above hi.
template <bool Least>
int16_t extreme(const int16_t* v, __m128i open0, __m128i open1)
{
    const __m128i none = _mm_set1_epi16(Least ? INT16_MAX : INT16_MIN);
    const __m128i a = _mm_or_si128(_mm_and_si128(open0, at(v)), _mm_andnot_si128(open0, none));
    const __m128i b = _mm_or_si128(_mm_and_si128(open1, at(v + 8)), _mm_andnot_si128(open1, none));
    const __m128i both = Least ? _mm_min_epi16(a, b) : _mm_max_epi16(a, b);
    return static_cast<int16_t>(_mm_cvtsi128_si32(spread<Least>(both)));
}

}  // namespace mask_lanes

// find_open_box finds the box around the unlabelled segments of block blk
// again.
inline void find_open_box(SegmentBoxes& b, int blk)
{
    using mask_lanes::extreme;
    static_assert(SegmentBoxes::block == 16, "two lanes of eight");
    const int p0 = blk * SegmentBoxes::block;
    const __m128i open0 = _mm_cmplt_epi16(mask_lanes::at(b.label + p0), _mm_setzero_si128());
    const __m128i open1 = _mm_cmplt_epi16(mask_lanes::at(b.label + p0 + 8), _mm_setzero_si128());
    b.open_lo_x[blk] = extreme<true>(b.lo_x + p0, open0, open1);
    b.open_hi_x[blk] = extreme<false>(b.hi_x + p0, open0, open1);
    b.open_lo_y[blk] = extreme<true>(b.lo_y + p0, open0, open1);
    b.open_hi_y[blk] = extreme<false>(b.hi_y + p0, open0, open1);
}

inline uint64_t candidate_blocks(const SegmentBoxes& b, int16_t lo_x, int16_t hi_x, int16_t lo_y, int16_t hi_y)
{
    const __m128i left = _mm_set1_epi16(lo_x), right = _mm_set1_epi16(hi_x);
    const __m128i bottom = _mm_set1_epi16(lo_y), top = _mm_set1_epi16(hi_y);
    auto misses = [&](int k) {
        auto at = [k](const int16_t* v) { return mask_lanes::at(v + k); };
        __m128i m = _mm_or_si128(_mm_cmpgt_epi16(at(b.open_lo_x), right), _mm_cmplt_epi16(at(b.open_hi_x), left));
        m = _mm_or_si128(m, _mm_cmpgt_epi16(at(b.open_lo_y), top));
        return _mm_or_si128(m, _mm_cmplt_epi16(at(b.open_hi_y), bottom));
    };
    // Blocks past the used ones meet nothing, even a probe whose box spans
    // the whole range, which their empty boxes' edges would meet.
    uint64_t missed = 0;
    for (int k = 0; k < b.used_blocks; k += 16) {
        const __m128i both = _mm_packs_epi16(misses(k), misses(k + 8));
        missed |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(both))) << k;
    }
    const uint64_t used = b.used_blocks >= 64 ? ~uint64_t{0} : (uint64_t{1} << b.used_blocks) - 1;
    return ~missed & used;
}
