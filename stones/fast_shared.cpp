// The shared gains kept per block. The steps add, for each stone e with the
// right end just reached, its gain to shared_gain at every by_left position
// whose left end is at most e's: a prefix of the positions, up to the end of
// e's run of equal left ends. Here a prefix addition adds to every whole
// block before the one it ends in (block_tree), and to the positions of
// that one block (subtracted from open_at), so the shared gain at a
// position is the same sum without rewriting every position each time. The
// parts are sums the steps do not form: block parts are 64-bit, local ones
// exact doubles; a closed position stays closed, far below any gain.
#include <emmintrin.h>

#include <algorithm>
#include <climits>

#include "fast_tables.h"

namespace fast {

alignas(16) double open_at[padded_stones];
alignas(16) double half_left_at[padded_stones];

namespace {

// The block parts in a Fenwick tree over the blocks, read as suffix sums:
// a prefix addition over blocks 0..whole - 1 enters its gain at whole, and
// block k's part is the sum of the entries above k. Both take a few steps
// where rewriting every block of the prefix took up to a block count.
int64_t block_tree[block_count + 1];
}  // namespace

bool tree_kept;  // only block_shared reads it, and only where a radius is negative

double block_entry[block_count + 1];

void clear_shared_gains(bool pulls, bool tree)
{
    tree_kept = tree;
    int32_t n = stone_count;
    std::copy(base_at, base_at + n, open_at);
    std::fill(open_at + n, open_at + padded_stones, closed);
    for (int32_t i = 0; pulls && i < n; ++i)
        if (pulled_at[i])
            close_offers(i);
    for (int32_t i = 0; i < padded_stones; ++i)
        half_left_at[i] = left_at[i] * 0.5;
    std::fill(block_tree, block_tree + block_count + 1, 0);
    std::fill(block_entry, block_entry + block_count + 1, 0.0);
}

void add_to_block_tree(int32_t whole, int64_t gain)
{
    for (int32_t k = whole; k > 0; k -= k & -k)
        block_tree[k] += gain;
}

int64_t held_gain[max_stones];
bool held_at[max_stones];
int32_t held_last[max_stones];
int32_t held_count;

void add_held_prefixes()
{
    for (int32_t j = 0; j < held_count; ++j) {
        int32_t last = held_last[j];
        if (held_gain[last] != 0)
            add_shared_prefix(last, held_gain[last]);
        held_gain[last] = 0, held_at[last] = false;
    }
    held_count = 0;
}

int64_t block_shared(int32_t k)
{
    int64_t part = 0;
    for (int32_t i = k + 1; i <= block_count; i += i & -i)
        part += block_tree[i];
    return part;
}

// store_shared_gains: the final table, in which every right end has been
// reached, so the entry at a position is the gain of every stone whose left
// end is at least the position's: all the gains less those before its run
// of equal left ends, the same whether the prefix additions were made or
// not. One pass forward, with no inner loop over each run.
void store_shared_gains()
{
    int32_t n = stone_count;
    int64_t total = 0, before = 0, from_run = 0;
    for (int32_t i = 0; i < n; ++i)
        total += gain_at[i];
    for (int32_t i = 0; i < n; ++i) {
        if (i == 0 || left_at[i - 1] != left_at[i])  // the first of its run of left ends
            from_run = total - before;
        shared_gain[i + 1] = static_cast<int32_t>(from_run);
        before += gain_at[i];
    }
}

}  // namespace fast
