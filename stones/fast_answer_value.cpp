// compute_answer_value_fast: the answer's value in one pass over by_left.
//
// The steps charge the listed stones that lie within no other listed one
// (one of each equal interval), in order of centre. In by_left order (left
// ends ascending, equal ones by descending right end) a listed stone lies
// within another exactly when some listed stone before it reaches as far
// right; those left form a run of strictly increasing ends and centres, the
// steps' order. Every step of the steps' sum is exact (fast_path.h), so the
// sum in quarters, in 64 bits, converts to the same double.
#include "fast_path.h"
#include "stone_table.h"

double compute_answer_value_fast()
{
    int64_t gains = 0, costs4 = 0;
    int32_t reach = stones[0].right_end;  // the sentinel ends left of every stone
    bool any = false;
    for (int32_t o = 1; o <= stone_count; ++o) {
        const Stone& s = stones[by_left[o]];
        if (!chosen[s.number])
            continue;
        gains += s.gain;
        if (any && s.right_end <= reach)
            continue;
        int64_t overlap = int64_t{reach} - s.left_end;
        costs4 += 4 * int64_t{s.radius} * s.radius - (overlap > 0 ? overlap * overlap : 0);
        reach = s.right_end;
        any = true;
    }
    answer_value = static_cast<double>(4 * gains - costs4) / 4;
    return answer_value;
}
