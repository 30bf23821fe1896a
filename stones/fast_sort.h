// The sort behind the fast path's lists: stone numbers by one end, stably.
//
// Usage: bucketing_for(n, span); sort_item() and count_item() for each of
// the n items in their order; sort_counted(). The counting goes with the
// caller's walk that makes the items, which then needs no walk of its own.
#pragma once
#include <cstdint>

#include "stone_table.h"

namespace fast {

// An item: a key's offset from the smallest key, above the stone number,
// so that one word moves.
constexpr int number_bits = 10;
static_assert(max_stones < 1 << number_bits);
constexpr uint64_t number_mask = (uint64_t{1} << number_bits) - 1;
inline uint64_t sort_item(uint32_t offset, int32_t number)
{
    return uint64_t{offset} << number_bits | static_cast<uint32_t>(number);
}

// Bucketing: the first pass counts items by the top bits of the span;
// with a shift of 0, a bucket a key and that pass is the whole sort.
struct Bucketing {
    int shift;
    uint32_t span;  // the largest offset
};
constexpr int widest_bucketing = 10;  // bits: 1024 buckets at most
extern int32_t bucket_count[1 << widest_bucketing];  // zero between sorts

// bucketing_for: the bucketing of n items (n <= max_stones) of offsets up
// to span.
Bucketing bucketing_for(int32_t n, uint32_t span);
inline void count_item(uint64_t item, Bucketing b) { ++bucket_count[item >> (number_bits + b.shift)]; }

// sort_counted puts the numbers of items[0..n) into numbers[0..n) in
// ascending order of offset, equal offsets in the items' order; `spare`
// holds n items and both arrays are overwritten. It leaves the counts at
// zero again. It returns how many items bunch: those in the buckets of
// the first pass that held more than a few items, of more than one key.
int32_t sort_counted(uint64_t* items, uint64_t* spare, int32_t n, Bucketing b, int32_t* numbers);

}  // namespace fast
