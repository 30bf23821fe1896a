// The extension step, the same offers as the steps', taken by blocks.
//
// Stone r can follow h exactly when left(r) > left(h) and right(r) >
// right(h): a larger centre and no nesting come to that, since centre is
// the mean of the two ends. In by_left order these r stand after h's run of
// left ends, so a block whose largest right end is at most h's has none and
// is skipped. Every offer is exact in double (see fast_path.h), so it does
// not matter in which order its terms are added, and taking the larger of
// two offers is the same as offering them one after the other.
//
// With no negative radius, an r starting strictly after h ends gets the
// offer best(h) + inside(r) - radius(r)^2: nothing lies within both (a
// stone there would end before it starts) and nothing is given back. For
// those r the greatest such offer is a running maximum over the stones by
// right end, taken when r's turn comes (all of them ended before r starts,
// so their best values are final); only the r that start within h are
// offered one by one. The shared gains change at the first stone of each
// run of equal right ends, before its offers, as in the steps.
#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>

#include "fast_tables.h"

namespace fast {

double running_best[max_stones + 1];

namespace {

// offer_pairs offers h's chain to positions first..end - 1 (from an even
// one; the lanes outside fail the tests) whose left end lies in (left,
// limit] and that are still open, two at a time. `from` is h's best value
// less the block's shared part. An offer that fails a test is sunk far
// below every value (adding 0 to one that passes changes no bit), as is
// every offer to a closed position, and max_pd(offer, held) keeps held
// unless the offer is greater, as the steps do.
void offer_pairs(int32_t first, int32_t end, double from, int32_t left, int32_t right, int32_t limit)
{
    const __m128d lefts = _mm_set1_pd(left), rights = _mm_set1_pd(right), limits = _mm_set1_pd(limit);
    const __m128d froms = _mm_set1_pd(from), zero = _mm_setzero_pd(), quarter = _mm_set1_pd(0.25);
    const __m128d never = _mm_set1_pd(closed);  // sinks the offers that fail a test
    for (int32_t i = first & ~1; i < end; i += 2) {
        __m128d l = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left_at + i)));
        __m128d follows = _mm_and_pd(_mm_cmpgt_pd(l, lefts), _mm_cmple_pd(l, limits));
        __m128d overlap = _mm_sub_pd(rights, l);
        __m128d given_back = _mm_and_pd(_mm_cmpgt_pd(overlap, zero), _mm_mul_pd(overlap, overlap));
        __m128d offer = _mm_add_pd(_mm_add_pd(froms, _mm_load_pd(open_at + i)), _mm_mul_pd(given_back, quarter));
        offer = _mm_add_pd(offer, _mm_andnot_pd(follows, never));
        _mm_store_pd(best_at + i, _mm_max_pd(offer, _mm_load_pd(best_at + i)));
    }
}

// The stones offer in ascending order of right end, so a block that ends
// nowhere past one of them ends nowhere past any later one: it is dropped
// for good. next_live[k] leads to the first block from k on not yet
// dropped (block_count at the end), its paths cut short as they are walked.
int32_t next_live[block_count + 1];

int32_t live_from(int32_t k)
{
    int32_t root = k;
    while (next_live[root] != root)
        root = next_live[root];
    while (next_live[k] != root) {
        int32_t next = next_live[k];
        next_live[k] = root;
        k = next;
    }
    return root;
}

// offer_walking offers h's chain to positions from `first` up to `end`
// (some position lies between), block by block, dropping each block that
// ends nowhere past h (its stones are all closed, so offers to it change
// nothing), two at a time, where a radius is negative. Out of line, so that the loop that makes the offers
// within a stone carries none of its frame.
[[gnu::noinline]] void offer_walking(int32_t h, int32_t first, int32_t end, int32_t limit, const OfferPlan& plan)
{
    const Stone& s = stones[h];
    double best = best_at[position_of[h]];
    int32_t k = static_cast<int32_t>(static_cast<uint32_t>(first) / block_size);
    if (static_cast<uint32_t>(end - 1) / block_size == static_cast<uint32_t>(k)) {  // one block: no walk
        if (block_max_right[k] <= s.right_end)
            return;
        offer_pairs(first, end, best - static_cast<double>(plan.shared ? block_shared(k) : 0), s.left_end,
                    s.right_end, limit);
        return;
    }
    int32_t parted = -1;  // the block whose shared part is `part`, once one is found
    double part = 0;
    for (k = live_from(k); k * block_size < end; k = live_from(k + 1)) {
        if (block_max_right[k] <= s.right_end) {
            next_live[k] = k + 1;
            continue;
        }
        int32_t from = k * block_size > first ? k * block_size : first;
        int32_t to = (k + 1) * block_size < end ? (k + 1) * block_size : end;
        if (parted < 0 && plan.shared)
            part = static_cast<double>(block_shared(k));
        for (int32_t w = parted + 1; parted >= 0 && w <= k; ++w)
            part -= block_entry[w];
        parted = k;
        offer_pairs(from, to, best - part, s.left_end, s.right_end, limit);
    }
}

// offer_from offers h's chain to positions from `first` up to `end`. With
// a limit of h's right end, `end` is at most the first position that
// starts past it, and every position offered to starts within h. (With a
// negative radius about the limit is the largest integer, and a stone
// ending there offers the same within offers as pairs would.)
[[gnu::always_inline]] inline void offer_from(int32_t h, int32_t first, int32_t end, int32_t limit, const OfferPlan& plan)
{
    int32_t position = position_of[h];
    if (limit == stones[h].right_end)
        return offer_within_blocks(first, end, started_by[position], best_at[position], limit);
    offer_walking(h, first, end, limit, plan);
}

// offer_within_reach: offer_from up to `end`, or to the last position
// offered to one by one, where any lies in reach: where every stone is
// pulled, none does.
[[gnu::always_inline]] inline void offer_within_reach(int32_t h, int32_t end, int32_t limit, const OfferPlan& plan)
{
    end = std::min(end, plan.offered_end);
    int32_t first = left_run_end[position_of[h]] + 1;
    if (first < end)
        offer_from(h, first, end, limit, plan);
}

// start_run: the run of right ends from by_right[f] closes its stones,
// which no later stone can precede, and adds their gains to the shared
// gains.
void start_run(int32_t f, const OfferPlan& plan)
{
    int32_t n = stone_count;
    if (f == n || right_in_order[f] != right_in_order[f - 1]) {  // a run of one
        int32_t position = position_of[by_right[f]];
        close_offers(position);
        if (plan.shared)
            add_shared_prefix(left_run_end[position], stones[by_right[f]].gain);
        return;
    }
    for (int32_t g = f; g <= n && right_in_order[g - 1] == right_in_order[f - 1]; ++g) {
        int32_t position = position_of[by_right[g]];
        close_offers(position);
        if (plan.shared)
            hold_shared_prefix(left_run_end[position], stones[by_right[g]].gain);
    }
    add_held_prefixes();
}

}  // namespace

// With no negative radius the stones that start within h end the range of
// h's offers one by one; the first of the rest moves on as right ends grow.
void extend_chains_fast()
{
    OfferPlan plan = choose_pulls(no_negative_radius);
    if (plan.skips)
        return extend_skipping(plan);
    clear_shared_gains(plan.pulls, !no_negative_radius);
    clear_within_bounds();
    running_best[0] = -DBL_MAX;
    extend_by_blocks(1, 1, plan);
}

void extend_by_blocks(int32_t from, int32_t entered, const OfferPlan& plan)
{
    int32_t n = stone_count;
    bool apart_by_maximum = no_negative_radius;
    for (int32_t k = 0; k <= block_count; ++k)
        next_live[k] = k;
    for (int32_t f = from; f <= n; ++f) {
        int32_t h = by_right[f];
        if (f == 1 || right_in_order[f - 2] != right_in_order[f - 1]) {
            start_run(f, plan);
            if (plan.pulls)
                enter_chains_before(f, entered);
        }
        bool speaks = first_of_interval(position_of[h]);
        if (!apart_by_maximum) {
            if (speaks)
                offer_within_reach(h, n, INT32_MAX, plan);
            continue;
        }
        if (pulled_at[position_of[h]])
            pull(position_of[h]);
        offer_apart(f, position_of[h]);
        if (speaks)  // up to the first position whose left end exceeds h's right end
            offer_within_reach(h, started_by[position_of[h]], stones[h].right_end, plan);
    }
    store_shared_gains();
}

}  // namespace fast
