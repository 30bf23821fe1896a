// inside_gain in O(N log N): a stone d lies within b when left(d) >= left(b)
// and right(d) <= right(b). Stones are taken by descending left end, a run of
// equal left ends at a time; each run first enters its gains into a Fenwick
// tree over the distinct right ends, by rank, then asks for the sum up to
// the rank of its right end. A node's sum is one the steps never form, so
// the tree is 64-bit.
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

}  // namespace

bool fill_inside_gains()
{
    bool fit = true;
    fill_ranks();
    for (int32_t end = stone_count; end > 0;) {
        int32_t begin = end - 1;
        while (begin > 0 && left_at[begin - 1] == left_at[end - 1])
            --begin;
        for (int32_t i = begin; i < end; ++i)
            enter(rank_at[i], stones[by_left[i + 1]].gain);
        for (int32_t i = begin; i < end; ++i)
            fit &= store_single(i, by_left[i + 1], sum_up_to(rank_at[i]));
        end = begin;
    }
    best_value[0] = 0.0;
    return fit;
}

}  // namespace fast
