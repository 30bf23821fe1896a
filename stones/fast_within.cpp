// The offers one by one from a stone h to the stones that start within it
// (after its left end, at most at its right end) and end after it, when no
// radius is negative, block by block.
//
// The shared part of a block. A gain is added to the positions 0..last of
// a stone e once e's right end is reached; the positions of last's own
// block take it in open_at, every block below in block_entry[(last + 1) /
// block_size]. Every stone reached by h's turn ends no later than h, so it
// starts before `reach`, the first position past h's right end: no entry
// above reach's block holds anything yet, and block k's part is the sum of
// the entries from k + 1 up to it. Walking the range's blocks downwards
// sums them as it goes, with no tree to ask.
//
// Blocks passed by a bound. The offer to position i is
//     from + open_at[i] + (right / 2 - left_at[i] / 2)^2
// with `from` h's best value less the block's part; the overlap is largest
// at the first position of the range, as left ends ascend, and least at
// the last. block_slack[k] is at least open_at[i] - best_at[i] for every
// position i of block k: best_at only rises, and open_at falls as stones
// close and as gains are added, but for a negative gain, which raises the
// bound by as much. Once every position of a block has taken an offer,
// best_at[i] is at least that offer, so open_at[i] - best_at[i] is at most
// -(from + overlap^2) with the block's least overlap. When from +
// overlap^2 + block_slack[k] <= 0 with the range's largest overlap, no
// offer to the block exceeds what its position holds, and the steps, which
// keep the held value on a tie, change nothing there. Every term is exact
// (fast_path.h), and so is the test: a difference of two values is a
// multiple of 0.25 below 2^48. A closed position's offer sinks whatever
// the bound says.
#include <emmintrin.h>

#include <algorithm>

#include "fast_tables.h"

namespace fast {

alignas(16) double block_slack[block_count];

namespace {

// offer_whole_block: the offers to every position of block k, two at a
// time, and the bound they leave.
[[gnu::always_inline]] inline void offer_whole_block(int32_t k, double from, double half_right)
{
    const double* half_left = half_left_at + k * block_size;
    const double* open = open_at + k * block_size;
    double* held = best_at + k * block_size;
    const __m128d froms = _mm_set1_pd(from), half_rights = _mm_set1_pd(half_right);
#pragma GCC unroll 8
    for (int32_t j = 0; j < block_size; j += 2) {
        __m128d half_overlap = _mm_sub_pd(half_rights, _mm_load_pd(half_left + j));
        __m128d offer = _mm_add_pd(_mm_add_pd(froms, _mm_load_pd(open + j)), _mm_mul_pd(half_overlap, half_overlap));
        _mm_store_pd(held + j, _mm_max_pd(offer, _mm_load_pd(held + j)));
    }
    double least = half_right - half_left[block_size - 1];
    block_slack[k] = std::min(block_slack[k], -(from + least * least));
}

// offer_part_of_block: the offers to positions lo..hi - 1 of one block;
// the other positions keep their slack, so the block's stays as it was.
[[gnu::always_inline]] inline void offer_part_of_block(int32_t lo, int32_t hi, double from, double half_right)
{
    auto offer_one = [&](int32_t i) {
        double half_overlap = half_right - half_left_at[i];
        best_at[i] = std::max(from + open_at[i] + half_overlap * half_overlap, best_at[i]);
    };
    if (lo % 2 != 0)
        offer_one(lo++);
    if (lo < hi && (hi - lo) % 2 != 0)
        offer_one(--hi);
    const __m128d half_rights = _mm_set1_pd(half_right), froms = _mm_set1_pd(from);
    for (int32_t i = lo; i < hi; i += 2) {
        __m128d half_overlap = _mm_sub_pd(half_rights, _mm_load_pd(half_left_at + i));
        __m128d offer = _mm_add_pd(_mm_add_pd(froms, _mm_load_pd(open_at + i)), _mm_mul_pd(half_overlap, half_overlap));
        _mm_store_pd(best_at + i, _mm_max_pd(offer, _mm_load_pd(best_at + i)));
    }
}

// offer_block: the offers to positions lo..hi - 1 of block k, unless the
// block's bound shows that none of them exceeds what is held.
[[gnu::always_inline]] inline void offer_block(int32_t k, int32_t lo, int32_t hi, double from, double half_right)
{
    double half_overlap = half_right - half_left_at[lo];
    if (from + half_overlap * half_overlap + block_slack[k] <= 0)
        return;
    if (hi - lo == block_size)
        offer_whole_block(k, from, half_right);
    else
        offer_part_of_block(lo, hi, from, half_right);
}

// The stones offer in ascending order of right end, so a block that ends
// nowhere past one of them ends nowhere past any later one: it is passed
// for good. below[k + 1] leads to the last block from k down not yet
// passed (-1 past the first), its paths cut short as they are walked.
int32_t below[block_count + 1];

int32_t open_block_down_from(int32_t k)
{
    int32_t root = k + 1;
    while (below[root] != root)
        root = below[root];
    for (int32_t j = k + 1; below[j] != root;) {
        int32_t next = below[j];
        below[j] = root;
        j = next;
    }
    return root - 1;
}

}  // namespace

void clear_within_bounds()
{
    // Each position starts open at its value alone or closed: 0 bounds both.
    std::fill(block_slack, block_slack + block_count, 0.0);
    for (int32_t j = 0; j <= block_count; ++j)
        below[j] = j;
}

void bound_within_blocks()
{
    clear_within_bounds();
    // The tightest bound of each block, from what its positions hold now;
    // a closed position's sinks below every open one's.
    for (int32_t k = 0; k < block_count; ++k) {
        double slack = closed;
        for (int32_t i = k * block_size; i < (k + 1) * block_size; ++i)
            slack = std::max(slack, open_at[i] - best_at[i]);
        block_slack[k] = slack;
    }
}

// offer_between: the whole blocks below k and above k_first, from k down,
// `from` being block k's; it leaves k at k_first and `from` at its value.
[[gnu::always_inline]] inline void offer_between(int32_t& k, int32_t k_first, double& from, double half_right,
                                                 int32_t right)
{
    for (;;) {
        if (below[k] == k) {  // the block below is open
            from -= block_entry[k--];
        } else {
            int32_t next = std::max(open_block_down_from(k - 1), k_first);
            for (; k > next; --k)
                from -= block_entry[k];
        }
        if (k == k_first)
            return;
        if (block_max_right[k] <= right) {
            below[k + 1] = k;  // for good: later stones end no earlier
            continue;
        }
        double half_overlap = half_right - half_left_at[k * block_size];  // the block's largest
        if (from + half_overlap * half_overlap + block_slack[k] > 0)
            offer_whole_block(k, from, half_right);
    }
}

// The range's first and last blocks may be taken in part; those between
// are whole.
void offer_within_blocks(int32_t first, int32_t end, int32_t reach, double best, int32_t right)
{
    const double half_right = right * 0.5;
    int32_t k_first = static_cast<int32_t>(static_cast<uint32_t>(first) / block_size);
    int32_t k = static_cast<int32_t>(static_cast<uint32_t>(end - 1) / block_size);
    double from = best;  // less block k's part
    for (int32_t w = static_cast<int32_t>(static_cast<uint32_t>(reach) / block_size); w > k; --w)
        from -= block_entry[w];
    if (k_first == k) {  // one block: no walk
        if (end - first <= 2)  // the bound would cost as much as the offers
            offer_part_of_block(first, end, from, half_right);
        else if (block_max_right[k] > right)
            offer_block(k, first, end, from, half_right);
        return;
    }
    if (block_max_right[k] > right)
        offer_block(k, k * block_size, end, from, half_right);
    else
        below[k + 1] = k;
    offer_between(k, k_first, from, half_right, right);
    if (block_max_right[k_first] > right)
        offer_block(k_first, first, (k_first + 1) * block_size, from, half_right);
}

}  // namespace fast
