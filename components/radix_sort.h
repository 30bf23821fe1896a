// A sort of keys by their high half, for the orders of the numbering.
#pragma once
#include <cstdint>
#include <cstring>

// sort_high_half sorts `count` keys by their top 16 bits, stably, a byte
// at a time from the low one, passing over a byte that all keys share; it
// returns the table that holds them sorted, `keys` or `spare`. Two passes
// over the keys where std::sort takes about ten.
inline uint32_t* sort_high_half(uint32_t* keys, uint32_t* spare, int count)
{
    uint32_t any = 0, all = ~uint32_t{0};
    for (int k = 0; k < count; ++k)
        any |= keys[k], all &= keys[k];
    int counts[256];
    for (int shift = 16; shift < 32; shift += 8) {
        if (((any ^ all) >> shift & 255) == 0)
            continue;
        std::memset(counts, 0, sizeof counts);
        for (int k = 0; k < count; ++k)
            ++counts[keys[k] >> shift & 255];
        for (int v = 0, start = 0; v < 256; ++v) {
            const int c = counts[v];
            counts[v] = start;
            start += c;
        }
        for (int k = 0; k < count; ++k)
            spare[counts[keys[k] >> shift & 255]++] = keys[k];
        uint32_t* sorted = spare;
        spare = keys;
        keys = sorted;
    }
    return keys;
}
