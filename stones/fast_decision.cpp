// fast_path_clears: whether the steps would stop, decided exactly.
//
// The steps stop only on an integer that leaves the signed 32-bit range
// (run-time error 215). The integers they form, in the order they form them:
// - the sentinel's end, the smallest left end less 1;
// - for each stone b, the running sum of the gains within it, in number
//   order; then b's radius squared; then the sum less the square;
// - for each run of equal right ends R, the running sum s of the gains of
//   the stones ending at R, walked from the last by_left position down,
//   and each shared_gain entry plus s.
// The ends (loaded), the overlaps (below the sum of two radii, fast_path.h)
// and everything the answer value forms then fit already.
//
// Every running sum and shared_gain entry is a sum over distinct stones, so
// when the positive gains and the negative gains each add up within the
// range, none of them can leave it, in any order: that is every input the
// task's validator admits, and the decision then costs one pass plus the
// check of each stone's sum less its square, which the fast path's inside
// gains give. Otherwise the sums are formed as the steps form them, in
// 64 bits and in the heap sorts' order of equal ends, on which a running
// sum over equal intervals depends: quadratic, but integer only.
#include <climits>
#include <cstdint>

#include "fast_path.h"
#include "fast_tables.h"
#include "optimum.h"
#include "stone_table.h"

namespace {

constexpr int32_t largest_radius = 46340;  // 46341 squared leaves the range

bool fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// inside_sums_fit: the running sums within each stone, in number order.
bool inside_sums_fit()
{
    int32_t n = stone_count;
    for (int32_t b = 1; b <= n; ++b) {
        int64_t sum = 0;
        for (int32_t d = 1; d <= n; ++d) {
            if (stones[d].left_end < stones[b].left_end || stones[d].right_end > stones[b].right_end)
                continue;
            sum += stones[d].gain;
            if (!fits(sum))
                return false;
        }
    }
    return true;
}

int64_t shared64[max_stones + 1];

// shared_run_fits mirrors one update of the shared gains for right end R.
bool shared_run_fits(int32_t right)
{
    int32_t n = stone_count;
    auto left_at = [](int32_t p) { return stones[by_left[p]].left_end; };
    int64_t sum = 0;
    for (int32_t g = n; g >= 1; --g) {
        if (g == n || left_at(g + 1) != left_at(g)) {
            for (int32_t p = g; p >= 1 && left_at(p) == left_at(g); --p) {
                if (stones[by_left[p]].right_end != right)
                    continue;
                sum += stones[by_left[p]].gain;
                if (!fits(sum))
                    return false;
            }
        }
        shared64[g] += sum;
        if (!fits(shared64[g]))
            return false;
    }
    return true;
}

// shared_sums_fit walks the runs of equal right ends as the steps do, on
// the steps' own lists; the fast path sorts its lists afresh afterwards.
bool shared_sums_fit()
{
    int32_t n = stone_count;
    sort_into_lists();
    for (int32_t g = 1; g <= n; ++g)
        shared64[g] = 0;
    for (int32_t f = 1; f <= n; ++f) {
        int32_t right = stones[by_right[f]].right_end;
        if ((f == 1 || stones[by_right[f - 1]].right_end != right) && !shared_run_fits(right))
            return false;
    }
    return true;
}

}  // namespace

namespace fast {
bool no_negative_radius;
}

bool fast_path_clears()
{
    int32_t n = stone_count;
    if (n < 1)
        return false;
    int64_t positive = 0, negative = 0;
    int32_t lowest_radius = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const Stone& s = stones[i];
        if (s.left_end == INT32_MIN || s.radius > largest_radius || s.radius < -largest_radius)
            return false;
        (s.gain > 0 ? positive : negative) += s.gain;
        lowest_radius = s.radius < lowest_radius ? s.radius : lowest_radius;
    }
    fast::no_negative_radius = lowest_radius >= 0;
    if (!fits(positive) || !fits(negative))
        if (!inside_sums_fit() || !shared_sums_fit())
            return false;
    fast::fill_sorted_lists();
    return fast::fill_inside_gains();
}
