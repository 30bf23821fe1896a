// The pre-check: proves that the step-by-step optimum and answer value
// cannot stop with an integer overflow.
//
// Every integer the steps form is one of these:
// - an end (centre +- radius): loading has formed each already;
// - a radius squared: fits when |radius| <= 46340;
// - a partial sum of gains (within a stone, the running sums and entries of
//   shared_gain): each is the sum of some set of distinct stones, so it lies
//   between the sum of all negative gains and the sum of all positive ones;
// - inside_gain less a radius squared: at least the negative sum less the
//   largest square;
// - the sentinel's end, the smallest left end less 1;
// - an overlap: the later stone of a pair starts after the earlier one and
//   its centre is larger, so the overlap is below the sum of the two radii.
#include <climits>
#include <cstdint>

#include "fast_path.h"
#include "stone_table.h"

bool fast_path_clears()
{
    constexpr int32_t largest_radius = 46340;  // 46341 squared leaves the range
    int32_t n = stone_count;
    if (n < 1)
        return false;
    int64_t positive = 0, negative = 0, largest_square = 0, smallest_left = INT64_MAX;
    for (int32_t i = 1; i <= n; ++i) {
        const Stone& s = stones[i];
        if (s.radius > largest_radius || s.radius < -largest_radius)
            return false;
        (s.gain > 0 ? positive : negative) += s.gain;
        int64_t square = int64_t{s.radius} * s.radius;
        largest_square = square > largest_square ? square : largest_square;
        smallest_left = s.left_end < smallest_left ? s.left_end : smallest_left;
    }
    return positive <= INT32_MAX && negative - largest_square >= INT32_MIN && smallest_left > INT32_MIN;
}
