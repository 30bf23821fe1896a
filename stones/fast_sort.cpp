// A stable sort of at most a thousand stone numbers by one end, for ends
// that may span the whole 32-bit range. One counting pass by the top bits
// of the span leaves each item among a handful of neighbours, about one a
// bucket where the keys spread, and an insertion finishes the order. A
// bucket that comes out crowded, as where keys bunch within a wide span,
// is bucketed again over its own span: a cluster then costs about what a
// spread table does, where digit passes over the whole span would take
// four. Where the span fits within the buckets, the one pass is the sort.
#include "fast_sort.h"

#include <algorithm>

namespace fast {

int32_t bucket_count[1 << widest_bucketing];

namespace {

int32_t bucket_next[1 << widest_bucketing];  // where the next item of each bucket goes

constexpr int32_t crowd = 8;  // more in one bucket than an insertion should take
constexpr int32_t most_crowded = max_stones / (crowd + 1) + 1;

int width_of(uint32_t span)
{
    int bits = 0;  // a judge may compile this file as C++17: no std::bit_width
    for (; span != 0; span >>= 1)
        ++bits;
    return bits;
}

uint32_t key_of(uint64_t item) { return static_cast<uint32_t>(item >> number_bits); }
int32_t number_of(uint64_t item) { return static_cast<int32_t>(item & number_mask); }

// An item with all number bits set is above every item of its own key and
// below every greater key: the insertions move an item past the greater
// keys before it, never past an equal one. With `writes`, the numbers go
// into numbers[0..n) on the way.
template <bool writes>
void finish_by_insertion(uint64_t* items, int32_t n, int32_t* numbers)
{
    if (writes)
        numbers[0] = number_of(items[0]);
    for (int32_t i = 1; i < n; ++i) {
        uint64_t item = items[i], top_of_key = item | number_mask;
        if (items[i - 1] <= top_of_key) {
            if (writes)
                numbers[i] = number_of(item);
            continue;
        }
        int32_t j = i;
        for (; j > 0 && items[j - 1] > top_of_key; --j) {
            items[j] = items[j - 1];
            if (writes)
                numbers[j] = numbers[j - 1];
        }
        items[j] = item;
        if (writes)
            numbers[j] = number_of(item);
    }
}

struct Range {
    int32_t start, end;
};

// to_starts turns the counts into each bucket's first place, and leaves
// the counts at zero for the next sort; with `lists`, it lists where each
// crowded bucket lies in `crowded` and gives how many there are.
template <bool lists>
int32_t to_starts(int32_t buckets, Range* crowded)
{
    int32_t count = 0;
    for (int32_t b = 0, sum = 0; b < buckets; ++b) {
        int32_t here = bucket_count[b];
        bucket_next[b] = sum, bucket_count[b] = 0;
        if (lists && here > crowd)
            crowded[count++] = {sum, sum + here};
        sum += here;
    }
    return count;
}

void sort_range(uint64_t* from, uint64_t* to, int32_t n, uint32_t low, uint32_t high);

// sort_crowded sorts each crowded bucket of `to` over its own span, with
// `from` as the spare; it returns how many items lie in those that hold
// more than one key.
int32_t sort_crowded(uint64_t* from, uint64_t* to, const Range* ranges, int32_t count)
{
    int32_t mixed = 0;
    for (int32_t k = 0; k < count; ++k) {
        uint64_t* items = to + ranges[k].start;
        int32_t n = ranges[k].end - ranges[k].start;
        uint32_t low = UINT32_MAX, high = 0;
        for (int32_t i = 0; i < n; ++i)
            low = std::min(low, key_of(items[i])), high = std::max(high, key_of(items[i]));
        if (low == high)
            continue;  // one key: in order as it stands
        sort_range(items, from + ranges[k].start, n, low, high);
        std::copy(from + ranges[k].start, from + ranges[k].end, items);
        mixed += n;
    }
    return mixed;
}

// scatter_and_refine: from[0..n), counted by bucket, into `to`; then each
// crowded bucket over its own span. The insertion is left to the caller.
int32_t scatter_and_refine(uint64_t* from, uint64_t* to, int32_t n, uint32_t low, Bucketing b)
{
    Range crowded[most_crowded];
    int32_t crowded_count = to_starts<true>(static_cast<int32_t>(b.span >> b.shift) + 1, crowded);
    for (int32_t i = 0; i < n; ++i)
        to[bucket_next[(key_of(from[i]) - low) >> b.shift]++] = from[i];
    return sort_crowded(from, to, crowded, crowded_count);
}

// sort_range: from[0..n) sorted into to[0..n), stably; keys within low..high.
void sort_range(uint64_t* from, uint64_t* to, int32_t n, uint32_t low, uint32_t high)
{
    if (n <= crowd || low == high) {
        std::copy(from, from + n, to);
        finish_by_insertion<false>(to, n, nullptr);
        return;
    }
    Bucketing b = bucketing_for(n, high - low);
    for (int32_t i = 0; i < n; ++i)
        ++bucket_count[(key_of(from[i]) - low) >> b.shift];
    scatter_and_refine(from, to, n, low, b);
    if (b.shift != 0)
        finish_by_insertion<false>(to, n, nullptr);
}

}  // namespace

Bucketing bucketing_for(int32_t n, uint32_t span)
{
    int bucketing = std::min(width_of(static_cast<uint32_t>(n)), widest_bucketing);
    return {std::max(width_of(span) - bucketing, 0), span};
}

int32_t sort_counted(uint64_t* items, uint64_t* spare, int32_t n, Bucketing b, int32_t* numbers)
{
    if (b.shift == 0) {  // a bucket a key: the numbers go straight to their places
        to_starts<false>(static_cast<int32_t>(b.span) + 1, nullptr);
        for (int32_t i = 0; i < n; ++i)
            numbers[bucket_next[key_of(items[i])]++] = number_of(items[i]);
        return 0;
    }
    int32_t bunched = scatter_and_refine(items, spare, n, 0, b);
    finish_by_insertion<true>(spare, n, numbers);
    return bunched;
}

}  // namespace fast
