// The sorted lists by a radix sort of the stone numbers, not of the
// records: the table stays in number order, as the three heap sorts leave
// it. The order of equal keys differs from the heap sort's, which changes
// no value (equal ends are taken as one group everywhere). Equal left ends
// stand by descending right end, which the answer value relies on: the
// radix sort is stable, and by_left is sorted from by_right reversed.
#include <algorithm>
#include <climits>
#include <cstdint>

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

// Keys and numbers sorted together, in two sets that take turns.
uint32_t key_sets[2][max_stones];
int32_t number_sets[2][max_stones];

// sort_by puts numbers[0..n) in ascending order of `field`, stably, one
// byte of the key a pass; the four counts come from one walk over the keys
// (with the sign bit flipped, so that the signed order is the unsigned
// one), and a pass in which every key has the same byte is left out.
void sort_by(int32_t* numbers, int32_t n, int32_t Stone::*field)
{
    static int32_t count[4][256];
    for (auto& bytes : count)
        std::fill(bytes, bytes + 256, 0);
    uint32_t* keys = key_sets[0];
    int32_t* from = number_sets[0];
    for (int32_t i = 0; i < n; ++i) {
        uint32_t k = static_cast<uint32_t>(stones[numbers[i]].*field) ^ 0x80000000u;
        keys[i] = k, from[i] = numbers[i];
        ++count[0][k & 0xFF], ++count[1][k >> 8 & 0xFF], ++count[2][k >> 16 & 0xFF], ++count[3][k >> 24];
    }
    int set = 0;
    for (int byte = 0; byte < 4; ++byte) {
        int32_t* c = count[byte];
        if (c[keys[0] >> 8 * byte & 0xFF] == n)
            continue;
        for (int32_t b = 0, sum = 0; b < 256; ++b) {
            int32_t here = c[b];
            c[b] = sum, sum += here;
        }
        uint32_t *to_keys = key_sets[1 - set];
        int32_t *to = number_sets[1 - set];
        for (int32_t i = 0; i < n; ++i) {
            int32_t at = c[keys[i] >> 8 * byte & 0xFF]++;
            to_keys[at] = keys[i], to[at] = from[i];
        }
        set = 1 - set, keys = to_keys, from = to;
    }
    std::copy(from, from + n, numbers);
}

void sort_numbers()
{
    int32_t n = stone_count;
    for (int32_t i = 1; i <= n; ++i)
        by_right[i] = i;
    sort_by(by_right + 1, n, &Stone::right_end);
    for (int32_t i = 1; i <= n; ++i)
        by_left[i] = by_right[n + 1 - i];
    sort_by(by_left + 1, n, &Stone::left_end);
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
