// The shared gains kept per block. The steps add, for each stone e with the
// right end just reached, its gain to shared_gain at every by_left position
// whose left end is at most e's: a prefix of the positions, up to the end of
// e's run of equal left ends. Here a prefix addition adds to the positions
// of the one block it ends in, and, for the whole blocks before that one,
// to a Fenwick tree over blocks, so the shared gain at a position is the
// same sum without rewriting every position each time. Every part is a sum
// over distinct stones, so it fits where the steps' entries fit.
#include "fast_tables.h"

namespace fast {

int32_t local_shared[padded_stones];

namespace {

// whole_blocks[j] (j from 1) holds additions to blocks 0..block_count - j
// as a Fenwick tree: block k's part is the sum from j = block_count - k up.
int32_t whole_blocks[block_count + 1];

}  // namespace

void clear_shared_gains()
{
    for (int32_t i = 0; i < padded_stones; ++i)
        local_shared[i] = 0;
    for (int32_t j = 0; j <= block_count; ++j)
        whole_blocks[j] = 0;
}

void add_shared_prefix(int32_t last, int32_t gain)
{
    int32_t whole = (last + 1) / block_size;
    for (int32_t j = block_count - whole + 1; whole > 0 && j <= block_count; j += j & -j)
        whole_blocks[j] += gain;
    for (int32_t i = whole * block_size; i <= last; ++i)
        local_shared[i] += gain;
}

int32_t block_shared(int32_t k)
{
    int32_t sum = 0;
    for (int32_t j = block_count - k; j > 0; j -= j & -j)
        sum += whole_blocks[j];
    return sum;
}

void store_shared_gains()
{
    for (int32_t o = 1; o <= stone_count; ++o)
        shared_gain[o] = block_shared((o - 1) / block_size) + local_shared[o - 1];
}

}  // namespace fast
