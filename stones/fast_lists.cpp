// The sorted lists by a library sort of the stone numbers, not of the
// records: the table stays in number order, as the three heap sorts leave
// it. The order of equal keys differs from the heap sort's, which changes
// no value (equal ends are taken as one group everywhere). Equal left ends
// stand by descending right end, which the answer value relies on.
#include <algorithm>
#include <climits>

#include "fast_tables.h"

namespace fast {

int32_t left_at[padded_stones];
int32_t right_at[padded_stones];
int32_t block_max_right[block_count];
int32_t position_of[max_stones + 1];
int32_t right_in_order[max_stones];
int32_t left_run_end[max_stones];
int32_t ended_before[max_stones];

namespace {

void sort_numbers()
{
    int32_t n = stone_count;
    for (int32_t i = 1; i <= n; ++i)
        by_left[i] = by_right[i] = i;
    std::sort(by_left + 1, by_left + n + 1, [](int32_t a, int32_t b) {
        const Stone &x = stones[a], &y = stones[b];
        return x.left_end != y.left_end ? x.left_end < y.left_end : x.right_end > y.right_end;
    });
    std::sort(by_right + 1, by_right + n + 1,
              [](int32_t a, int32_t b) { return stones[a].right_end < stones[b].right_end; });
}

// fill_sentinel: a point just left of every left end, as the steps make it.
void fill_sentinel()
{
    Stone& sentinel = stones[0];
    sentinel.number = 0;
    sentinel.centre = stones[by_left[1]].left_end - 1;
    sentinel.radius = 0;
    sentinel.gain = 0;
    sentinel.left_end = sentinel.centre;
    sentinel.right_end = sentinel.centre;
}

void fill_ends()
{
    int32_t n = stone_count;
    for (int32_t i = 0; i < padded_stones; ++i) {
        bool stone = i < n;
        left_at[i] = stone ? stones[by_left[i + 1]].left_end : INT32_MAX;
        right_at[i] = stone ? stones[by_left[i + 1]].right_end : INT32_MIN;
        if (stone)
            position_of[by_left[i + 1]] = i;
    }
    for (int32_t k = 0; k < block_count; ++k)
        block_max_right[k] = *std::max_element(right_at + k * block_size, right_at + (k + 1) * block_size);
    for (int32_t f = 1; f <= n; ++f)
        right_in_order[f - 1] = stones[by_right[f]].right_end;
}

// fill_runs: both by one walk each, as left ends ascend along the positions.
void fill_runs()
{
    int32_t n = stone_count;
    for (int32_t i = n - 1; i >= 0; --i)
        left_run_end[i] = i == n - 1 || left_at[i + 1] != left_at[i] ? i : left_run_end[i + 1];
    int32_t ended = 0;
    for (int32_t i = 0; i < n; ++i) {
        while (ended < n && right_in_order[ended] < left_at[i])
            ++ended;
        ended_before[i] = ended;
    }
}

}  // namespace

void fill_sorted_lists()
{
    sort_numbers();
    fill_sentinel();
    fill_ends();
    fill_runs();
}

}  // namespace fast
