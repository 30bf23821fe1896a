// The sorted lists by a sort of the stone numbers, not of the records: the
// table stays in number order, as the three heap sorts leave it. The order
// of equal keys differs from the heap sort's, which changes no value
// (equal ends are taken as one group everywhere). Equal left ends stand by
// descending right end, which the answer value relies on: the sort is
// stable, and by_left is sorted from by_right reversed, or taken from
// by_right by insertion on left end and right end descending.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fast_sort.h"
#include "fast_tables.h"

namespace fast {

int32_t left_at[padded_stones];
int32_t right_at[padded_stones];
int32_t block_max_right[block_count];
int32_t position_of[max_stones + 1];
int32_t right_in_order[max_stones + 1];
int32_t left_run_end[max_stones];
int32_t ended_before[max_stones];
int32_t started_by[max_stones];
int32_t gain_at[max_stones];

namespace {

// left_from_right: by_left from by_right by insertion, on the key of left
// end and then right end descending, for a table where few stones lie
// within others: only those stand in another order by left end than by
// right end. False, leaving by_left untouched, once a stone moves far or
// the moves outgrow two a stone taken: the sort is then the cheaper.
int32_t inserted[max_stones];
uint64_t insertion_keys[max_stones];

bool left_from_right(int32_t n, int32_t low_left, int32_t high_right)
{
    constexpr int32_t longest_move = 16;
    uint64_t* keys = insertion_keys;
    int64_t moves = 0;
    for (int32_t f = 1; f <= n; ++f) {
        const Stone& s = stones[by_right[f]];
        uint64_t key = uint64_t{static_cast<uint32_t>(s.left_end) - static_cast<uint32_t>(low_left)} << 32 |
                       (static_cast<uint32_t>(high_right) - static_cast<uint32_t>(s.right_end));
        int32_t j = f - 1, nearest = std::max(f - 1 - longest_move, 0);
        for (; j > nearest && keys[j - 1] > key; --j)
            keys[j] = keys[j - 1], inserted[j] = inserted[j - 1];
        if (j > 0 && keys[j - 1] > key)
            return false;  // a stone far out of place
        keys[j] = key, inserted[j] = by_right[f];
        moves += f - 1 - j;
        if (moves > 2 * int64_t{f} + 32)
            return false;
    }
    std::copy(inserted, inserted + n, by_left + 1);
    return true;
}

uint64_t items[max_stones], spare_items[max_stones];

// sort_by puts into numbers[0..n) the stone numbers number_at(0..n) by
// ascending `end`, equal ends in that order, and gives how many bunch
// (sort_counted); `end` spans low..high.
template <int32_t Stone::*end, class NumberAt>
int32_t sort_by(int32_t* numbers, int32_t n, int32_t low, int32_t high, NumberAt number_at)
{
    if (low == high) {
        for (int32_t i = 0; i < n; ++i)
            numbers[i] = number_at(i);
        return 0;
    }
    Bucketing b = bucketing_for(n, static_cast<uint32_t>(high) - static_cast<uint32_t>(low));
    for (int32_t i = 0; i < n; ++i) {
        int32_t number = number_at(i);
        uint64_t item = sort_item(static_cast<uint32_t>(stones[number].*end) - static_cast<uint32_t>(low), number);
        items[i] = item, count_item(item, b);
    }
    return sort_counted(items, spare_items, n, b, numbers);
}

void sort_numbers()
{
    int32_t n = stone_count;
    int32_t low_left = INT32_MAX, high_left = INT32_MIN, low_right = INT32_MAX, high_right = INT32_MIN;
    for (int32_t i = 1; i <= n; ++i) {
        low_left = std::min(low_left, stones[i].left_end), high_left = std::max(high_left, stones[i].left_end);
        low_right = std::min(low_right, stones[i].right_end), high_right = std::max(high_right, stones[i].right_end);
    }
    // Where many right ends bunch, stones mostly lie within others there,
    // and the insertion would give up on its way.
    int32_t bunched = sort_by<&Stone::right_end>(by_right + 1, n, low_right, high_right,
                                                 [](int32_t i) { return i + 1; });
    if (bunched < n / 8 && low_left != high_left && left_from_right(n, low_left, high_right))
        return;
    // From by_right reversed, so that equal left ends stand by descending
    // right end.
    sort_by<&Stone::left_end>(by_left + 1, n, low_left, high_left, [n](int32_t i) { return by_right[n - i]; });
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
    for (int32_t i = 0; i < n; ++i) {
        int32_t number = by_left[i + 1];
        const Stone& s = stones[number];
        left_at[i] = s.left_end, right_at[i] = s.right_end, gain_at[i] = s.gain;
        position_of[number] = i;
    }
    std::fill(left_at + n, left_at + padded_stones, INT32_MAX);
    std::fill(right_at + n, right_at + padded_stones, INT32_MIN);
    for (int32_t k = 0; k < block_count; ++k)
        block_max_right[k] = *std::max_element(right_at + k * block_size, right_at + (k + 1) * block_size);
}

// fill_runs: each by one walk, as left ends ascend along the positions and
// right ends along by_right. A right end of INT32_MAX has every left end at
// or below it; below it, the padding's left ends end the walk of starts,
// and the mark after the right ends ends the walk of ends.
void fill_runs()
{
    int32_t n = stone_count, f = 0;
    for (int32_t started = 0; f < n; ++f) {
        int32_t right = stones[by_right[f + 1]].right_end;
        if (right == INT32_MAX)
            break;
        right_in_order[f] = right;
        while (left_at[started] <= right)
            ++started;
        started_by[position_of[by_right[f + 1]]] = started;
    }
    for (; f < n; ++f)
        right_in_order[f] = INT32_MAX, started_by[position_of[by_right[f + 1]]] = n;
    right_in_order[n] = INT32_MAX;
    for (int32_t i = 0, ended = 0; i < n; ++i) {
        while (right_in_order[ended] < left_at[i])
            ++ended;
        ended_before[i] = ended;
    }
    left_run_end[n - 1] = n - 1;
    for (int32_t i = n - 2; i >= 0; --i)
        left_run_end[i] = left_at[i + 1] != left_at[i] ? i : left_run_end[i + 1];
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
