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

inline uint64_t candidate_blocks(const SegmentBoxes& b, int16_t lo_x, int16_t hi_x, int16_t lo_y, int16_t hi_y)
{
    const __m128i left = _mm_set1_epi16(lo_x), right = _mm_set1_epi16(hi_x);
    const __m128i bottom = _mm_set1_epi16(lo_y), top = _mm_set1_epi16(hi_y);
    auto misses = [&](int k) {
        auto at = [k](const int16_t* v) { return _mm_load_si128(reinterpret_cast<const __m128i*>(v + k)); };
        __m128i m = _mm_or_si128(_mm_cmpgt_epi16(at(b.open_lo_x), right), _mm_cmplt_epi16(at(b.open_hi_x), left));
        m = _mm_or_si128(m, _mm_cmpgt_epi16(at(b.open_lo_y), top));
        return _mm_or_si128(m, _mm_cmplt_epi16(at(b.open_hi_y), bottom));
    };
    uint64_t missed = 0;
    for (int k = 0; k < SegmentBoxes::mask_blocks; k += 16) {
        const __m128i both = _mm_packs_epi16(misses(k), misses(k + 8));
        missed |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(both))) << k;
    }
    return ~missed;
}
