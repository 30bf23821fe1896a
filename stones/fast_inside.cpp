// inside_gain in O(N log N): a stone d lies within b when left(d) >= left(b)
// and right(d) <= right(b). Stones are taken by descending left end, a run of
// equal left ends at a time; each run first enters its gains into a Fenwick
// tree over by_right positions, then asks for the sum up to the last position
// of its right end. A node's sum is one the steps never form, so the tree
// is 64-bit.
#include <climits>

#include "fast_tables.h"

namespace fast {

alignas(16) double base_at[padded_stones];
alignas(16) double best_at[padded_stones];

namespace {

int64_t tree[max_stones + 1];         // Fenwick tree over by_right positions 1..N
int32_t last_of_run[max_stones + 1];  // by stone: last by_right position of its right end
int32_t place_of[max_stones + 1];     // by stone: its by_right position

void fill_right_places()
{
    int32_t n = stone_count;
    for (int32_t f = n; f >= 1; --f) {
        bool last = f == n || right_in_order[f] != right_in_order[f - 1];
        place_of[by_right[f]] = f;
        last_of_run[by_right[f]] = last ? f : last_of_run[by_right[f + 1]];
        tree[f] = 0;
    }
}

void enter(int32_t place, int32_t gain)
{
    for (; place <= stone_count; place += place & -place)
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
    fill_right_places();
    for (int32_t end = stone_count; end > 0;) {
        int32_t begin = end - 1;
        while (begin > 0 && left_at[begin - 1] == left_at[end - 1])
            --begin;
        for (int32_t i = begin; i < end; ++i)
            enter(place_of[by_left[i + 1]], stones[by_left[i + 1]].gain);
        for (int32_t i = begin; i < end; ++i)
            fit &= store_single(i, by_left[i + 1], sum_up_to(last_of_run[by_left[i + 1]]));
        end = begin;
    }
    best_value[0] = 0.0;
    return fit;
}

}  // namespace fast
