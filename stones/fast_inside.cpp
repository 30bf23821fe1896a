// inside_gain in O(N log N): a stone d lies within b when left(d) >= left(b)
// and right(d) <= right(b). Stones are taken by descending left end, a run of
// equal left ends at a time; once a run's gains are in a Fenwick tree over
// the distinct right ends, by rank, each of its stones asks for the sum up
// to the rank of its right end. A node's sum is one the steps never form, so
// the tree is 64-bit.
//
// With no negative radius a stone within b also starts within b, so where
// few stones start within each other (the sum of those counts is small
// against the tree's cost) each stone's inside gain is the sum over the
// positions from its run of left ends up to the last that starts within
// it, of those that end within it too.
//
// Where no stone lies within another of another interval, a stone's inside
// gain is the gains of its run of equal intervals, which stand together.
#include <algorithm>
#include <climits>

#include "fast_tables.h"

namespace fast {

alignas(16) double base_at[padded_stones];
alignas(16) double best_at[padded_stones];

namespace {

int64_t tree[max_stones + 1];    // Fenwick tree over the ranks 1..ranks
int32_t ranks;                   // how many distinct right ends
int32_t rank_at[max_stones];     // by position: the rank of its right end

void fill_ranks()
{
    int32_t n = stone_count;
    ranks = 0;
    for (int32_t f = 1; f <= n; ++f) {
        ranks += f == 1 || right_in_order[f - 1] != right_in_order[f - 2];
        rank_at[position_of[by_right[f]]] = ranks;
    }
    std::fill(tree, tree + ranks + 1, 0);
}

void enter(int32_t place, int32_t gain)
{
    for (; place <= ranks; place += place & -place)
        tree[place] += gain;
}

int64_t sum_up_to(int32_t place)
{
    int64_t sum = 0;
    for (; place > 0; place -= place & -place)
        sum += tree[place];
    return sum;
}

// store_single: the value of the chain that holds b alone; false when
// the steps would stop on it.
bool store_single(int32_t position, int32_t b, int64_t inside)
{
    int64_t square = int64_t{stones[b].radius} * stones[b].radius;
    inside_gain[b] = static_cast<int32_t>(inside);
    base_at[position] = static_cast<double>(inside - square);
    best_at[position] = base_at[position];
    return inside - square >= INT32_MIN;
}


// scans_cheaply: with no negative radius, whether the scans over the
// stones that start within each stone cost less than the tree. The
// positions that start within stone d or at its left end are those before
// the end of its run of left ends, less those that end before it starts.
bool scans_cheaply()
{
    if (!no_negative_radius)
        return false;
    int32_t n = stone_count;
    int64_t scanned = 0;
    for (int32_t i = 0; i < n; ++i)
        scanned += left_run_end[i] + 1 - ended_before[i];
    constexpr int64_t scan_cost = 5, tree_cost = 80;  // a position scanned, a stone in the tree
    return scanned * scan_cost < n * tree_cost;
}

bool fill_by_scans()
{
    bool fit = true;
    for (int32_t i = 0, run_start = 0; i < stone_count; ++i) {
        run_start = i > 0 && left_at[i - 1] == left_at[i] ? run_start : i;
        int64_t sum = 0;
        for (int32_t p = run_start; p < started_by[i]; ++p)
            sum += right_at[p] <= right_at[i] ? gain_at[p] : 0;
        fit &= store_single(i, by_left[i + 1], sum);
    }
    return fit;
}

// none_within_another: along the positions (left ends ascending, equal ones
// by right end descending) each new interval's right end is above the one
// before, so its left end is too; a pair that breaks this holds one within
// the other, and where none does, both ends ascend from any stone to every
// later one.
bool none_within_another()
{
    for (int32_t i = 1; i < stone_count; ++i) {
        bool same = left_at[i] == left_at[i - 1] && right_at[i] == right_at[i - 1];
        if (!same && right_at[i] <= right_at[i - 1])
            return false;
    }
    return true;
}

bool fill_by_equal_runs()
{
    bool fit = true;
    for (int32_t start = 0, end; start < stone_count; start = end) {
        int64_t sum = gain_at[start];
        for (end = start + 1; end < stone_count && left_at[end] == left_at[start] && right_at[end] == right_at[start]; ++end)
            sum += gain_at[end];
        for (int32_t j = start; j < end; ++j)
            fit &= store_single(j, by_left[j + 1], sum);
    }
    return fit;
}

}  // namespace

bool fill_inside_gains()
{
    best_value[0] = 0.0;
    if (none_within_another())
        return fill_by_equal_runs();
    if (scans_cheaply())
        return fill_by_scans();
    bool fit = true;
    fill_ranks();
    for (int32_t i = stone_count - 1; i >= 0; --i) {
        enter(rank_at[i], gain_at[i]);
        if (i == 0 || left_at[i - 1] != left_at[i])  // the run of left ends is in
            for (int32_t j = i; j <= left_run_end[i]; ++j)
                fit &= store_single(j, by_left[j + 1], sum_up_to(rank_at[j]));
    }
    return fit;
}

}  // namespace fast
