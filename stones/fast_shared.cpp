// The shared gains kept per block. The steps add, for each stone e with the
// right end just reached, its gain to shared_gain at every by_left position
// whose left end is at most e's: a prefix of the positions, up to the end of
// e's run of equal left ends. Here a prefix addition adds to each whole
// block before the one it ends in (block_part), and to the positions of that
// one block (local_shared), so the shared gain at a position is the same sum
// without rewriting every position each time. The parts are sums the steps
// do not form: block parts are 64-bit, local ones exact doubles.
#include <emmintrin.h>

#include "fast_tables.h"

namespace fast {

alignas(16) double local_shared[padded_stones];

namespace {

// Two blocks to a vector, so that a prefix addition costs half of the
// blocks it covers.
alignas(16) int64_t block_part[(block_count + 1) / 2 * 2];

}  // namespace

void clear_shared_gains()
{
    for (int32_t i = 0; i < padded_stones; ++i)
        local_shared[i] = 0;
    for (int64_t& part : block_part)
        part = 0;
}

void add_shared_prefix(int32_t last, int32_t gain)
{
    int32_t whole = (last + 1) / block_size;
    const __m128i gains = _mm_set1_epi64x(gain);
    int32_t k = 0;
    for (; k + 2 <= whole; k += 2) {
        __m128i* part = reinterpret_cast<__m128i*>(block_part + k);
        _mm_store_si128(part, _mm_add_epi64(_mm_load_si128(part), gains));
    }
    for (; k < whole; ++k)
        block_part[k] += gain;
    for (int32_t i = whole * block_size; i <= last; ++i)
        local_shared[i] += gain;
}

int64_t block_shared(int32_t k)
{
    return block_part[k];
}

void store_shared_gains()
{
    for (int32_t o = 1; o <= stone_count; ++o)
        shared_gain[o] = static_cast<int32_t>(block_shared((o - 1) / block_size) +
                                              static_cast<int64_t>(local_shared[o - 1]));
}

}  // namespace fast
