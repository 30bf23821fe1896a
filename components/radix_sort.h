// A sort of keys by their high half, for the orders of the numbering.
#pragma once
#include <cstdint>
#include <cstring>

namespace radix {

// byte_passes sorts by the bytes of each key plus Offset from bit
// `from_shift` up, a byte at a time from the low one, stably, passing over
// a byte that all keys share, as `differ` (the bits where some keys differ)
// tells; it returns the table that holds them sorted, `keys` or `spare`.
template <typename Key, Key Offset = 0>
Key* byte_passes(Key* keys, Key* spare, int count, Key differ, int from_shift)
{
    int counts[256];
    for (int shift = from_shift; shift < 8 * static_cast<int>(sizeof(Key)); shift += 8) {
        if ((differ >> shift & 255) == 0)
            continue;
        std::memset(counts, 0, sizeof counts);
        for (int k = 0; k < count; ++k)
            ++counts[(keys[k] + Offset) >> shift & 255];
        for (int v = 0, start = 0; v < 256; ++v) {
            const int c = counts[v];
            counts[v] = start;
            start += c;
        }
        for (int k = 0; k < count; ++k)
            spare[counts[(keys[k] + Offset) >> shift & 255]++] = keys[k];
        Key* sorted = spare;
        spare = keys;
        keys = sorted;
    }
    return keys;
}

// passes sorts by the top 16 bits of each key plus Offset.
template <uint32_t Offset>
uint32_t* passes(uint32_t* keys, uint32_t* spare, int count, uint32_t differ)
{
    return byte_passes<uint32_t, Offset>(keys, spare, count, differ, 16);
}

constexpr uint32_t half = 0x80u << 16;

// moved_tops_agree: whether the top bytes of `count` >= 1 keys agree once
// half a byte is added to every top half; where they do not, the first few
// keys mostly tell.
inline bool moved_tops_agree(const uint32_t* keys, int count)
{
    const uint32_t top = (keys[0] + half) >> 24;
    for (int k = 1; k < count; ++k)
        if ((keys[k] + half) >> 24 != top)
            return false;
    return true;
}

}  // namespace radix

// sort_high_half sorts `count` keys by their top 16 bits, stably; it
// returns the table that holds them sorted, `keys` or `spare`. Two passes
// over the keys where std::sort takes about ten, or one where their top
// bytes agree. Small coordinates, biased, lie about 0x8000, where the top
// bytes differ; with half a byte added to every top half they agree, and
// the order is the same as long as every top half is moved the same way:
// none, or all, past 0xFFFF. Adding the same to every top half keeps
// whether their low bytes agree.
inline uint32_t* sort_high_half(uint32_t* keys, uint32_t* spare, int count)
{
    if (count < 2)
        return keys;  // sorted as it stands, and no first key to compare with
    uint32_t any = 0, all = ~uint32_t{0};
    for (int k = 0; k < count; ++k)
        any |= keys[k], all &= keys[k];
    if ((any ^ all) >> 24 != 0 && radix::moved_tops_agree(keys, count))
        return radix::passes<radix::half>(keys, spare, count, (any ^ all) & 0x00FFFFFFu);
    return radix::passes<0>(keys, spare, count, any ^ all);
}

// sort_top_bytes sorts `count` keys by their top `bytes` bytes, stably; it
// returns the table that holds them sorted, `keys` or `spare`.
inline uint64_t* sort_top_bytes(uint64_t* keys, uint64_t* spare, int count, int bytes)
{
    uint64_t any = 0, all = ~uint64_t{0};
    for (int k = 0; k < count; ++k)
        any |= keys[k], all &= keys[k];
    return radix::byte_passes<uint64_t>(keys, spare, count, any ^ all, 64 - 8 * bytes);
}
