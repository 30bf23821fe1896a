// The fast path's working tables, kept by by_left position (index o - 1
// for by_left[o]) so that the extension step reads them in order, and
// padded to whole blocks. Small types where they suffice: every page
// touched for the first time costs more than the work on it.
//
// Contracts:
// - Positions past N hold a left end of INT32_MAX and a right end of
//   INT32_MIN, so no extension test ever takes them.
// - shared gains are kept per block (block_shared) plus per position; the
//   shared gain at a position is their sum. The parts are sums the steps
//   never form, so they are kept wider than 32 bits. The part per position
//   is kept subtracted from base_at, in open_at, while the stone there
//   still takes offers one by one; once no later offer can reach it (its
//   run of right ends has come, or it pulls its offers) open_at holds
//   `closed`, which sinks every offer below every value.
// - left_run_end[i] + 1 is the first position whose left end exceeds
//   position i's; ended_before[i] counts the stones whose right end lies
//   below position i's left end (the first of them in by_right order);
//   started_by[i] counts the stones whose left end lies at or below
//   position i's right end (the first of them in by_left order).
#pragma once
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "stone_table.h"

namespace fast {

constexpr int32_t block_size = 16;
constexpr int32_t block_count = (max_stones + block_size - 1) / block_size;
constexpr int32_t padded_stones = block_count * block_size;

extern int32_t left_at[padded_stones];
extern int32_t right_at[padded_stones];
alignas(16) extern double open_at[padded_stones];  // exact: see fast_path.h
alignas(16) extern double half_left_at[padded_stones];  // left_at / 2, exact
constexpr double closed = -0x1p1000;  // far below every sum of the values
alignas(16) extern double base_at[padded_stones];  // inside_gain less radius squared
alignas(16) extern double best_at[padded_stones];
extern int32_t block_max_right[block_count];
extern int32_t position_of[max_stones + 1];  // by stone number
extern int32_t right_in_order[max_stones + 1];  // right ends in by_right order, then INT32_MAX
extern int32_t left_run_end[max_stones];     // last position of each run of equal left ends
extern int32_t ended_before[max_stones];     // how many right ends lie below each left end
extern int32_t started_by[max_stones];       // how many left ends lie at or below each right end
extern int32_t gain_at[max_stones];          // by position

// no_negative_radius: no stone's radius is below 0, so every stone starts
// before it ends; taken in fast_path_clears' walk over the stones.
extern bool no_negative_radius;

// fill_sorted_lists: by_left, by_right, the sentinel, the ends by position
// with each block's largest right end and the gains by position,
// left_run_end, ended_before and started_by.
void fill_sorted_lists();

// fill_inside_gains: inside_gain, and each stone's value alone in base_at
// and best_at (best_value[0] too; the rest of best_value is stored from
// best_at once the chains are extended). False when some stone's inside
// gain less its radius squared leaves the signed 32-bit range, where the
// steps stop; the sums are 64-bit, so they are exact whatever the gains.
bool fill_inside_gains();

// clear_shared_gains, add_shared_prefix, block_shared, store_shared_gains:
// the shared gains as prefix additions over positions 0..last, the part of
// them kept for all of block k, and the final table, made afresh
// (fast_shared.cpp). clear_shared_gains opens every stone not pulled;
// close_offers closes the stone at a position. block_shared is there
// only when clear_shared_gains was told `tree`.
void clear_shared_gains(bool pulls, bool tree);
inline void close_offers(int32_t position) { open_at[position] = closed; }
// hold_shared_prefix, add_held_prefixes: the prefix additions of one run
// of right ends, those with the same last position made as one; the
// values are exact, so the order and grouping of the sums change nothing.
// Stones of one left end or of one interval share their prefix.
// held_gain, held_at: the gains held by the last position of each prefix;
// held_last: those positions in turn.
extern int64_t held_gain[max_stones];
extern bool held_at[max_stones];
extern int32_t held_last[max_stones];
extern int32_t held_count;
inline void hold_shared_prefix(int32_t last, int32_t gain)
{
    if (!held_at[last])
        held_at[last] = true, held_last[held_count++] = last;
    held_gain[last] += gain;
}
void add_held_prefixes();
int64_t block_shared(int32_t k);
// block_entry[w]: the gains added to every block below w, so block k's part
// is the sum of the entries above k, and a later block's part is an
// earlier one's less the entries between. Sums of gains of distinct
// stones: exact in double, which the offers take.
extern double block_entry[block_count + 1];
void store_shared_gains();

// How the offers are made (fast_pull.cpp). pulls: some stones take theirs
// from a tree of the chains before them; they are marked in pulled_at, and
// offered_right_at holds the right ends of the stones still offered to one
// by one (INT32_MIN for the pulled ones), with each block's largest in
// block_max_right. shared: some stone offered to one by one can have a
// shared gain (one with a stone within it that ends before it, or any with
// a negative radius about); without, the shared parts all stay 0.
// offered_end: 1 + the last position offered
// to one by one. skips: no radius is negative, and the offers walk the
// open positions alone, passing over those closed by ending no later than
// the offering stone (fast_skips.cpp).
struct OfferPlan {
    bool pulls, shared, skips;
    int32_t offered_end;
};
extern bool pulled_at[padded_stones];
extern int32_t offered_right_at[padded_stones];
OfferPlan choose_pulls(bool no_negative_radius);

// insert_line enters the chain ending at a position into the tree; pull
// gives the stone at a position the greatest offer of every chain entered.
void insert_line(int32_t position, int32_t right);
void pull(int32_t position);


// Stones of one interval receive the same offers (nothing within either
// ends before the other, and they share a run of right ends), so they hold
// the same best value once each has taken its turn, and any but one of
// them would only repeat the offers and the tree's line of that one. The
// one that speaks is the first by position (equal intervals stand
// together in by_left), at its own turn, when its value is final.
inline bool first_of_interval(int32_t i)
{
    return i == 0 || left_at[i] != left_at[i - 1] || right_at[i] != right_at[i - 1];
}

// running_best[f]: the greatest best value of by_right 1..f, once each
// has taken its turn; running_best[0] is below every value.
extern double running_best[max_stones + 1];

// offer_apart gives the stone at `position`, by_right[f], the greatest
// offer of the stones ending before it starts, when no radius is negative:
// they all come before it by right end.
inline void offer_apart(int32_t f, int32_t position)
{
    int32_t before = ended_before[position];
    double& held = best_at[position];
    if (before > 0)
        held = std::max(held, running_best[before] + base_at[position]);
    running_best[f] = std::max(running_best[f - 1], held);
}

// enter_chains_before: at the first stone f of a run of right ends, the
// chains of the stones before it (the first of each interval) go into the
// tree, from by_right[entered] on.
inline void enter_chains_before(int32_t f, int32_t& entered)
{
    for (; entered < f; ++entered)
        if (first_of_interval(position_of[by_right[entered]]))
            insert_line(position_of[by_right[entered]], right_in_order[entered - 1]);
}

// extend_by_blocks: the extension step from by_right[from] on, the stones
// offering to blocks of positions, the chains before by_right[entered] in
// the tree; the shared gains of the runs before `from` are kept in open_at
// alone. extend_skipping: the same for the skip plan, which may hand the
// rest of the stones to extend_by_blocks (fast_skips.cpp).
void extend_by_blocks(int32_t from, int32_t entered, const OfferPlan& plan);
void extend_skipping(const OfferPlan& plan);

// offer_within_blocks: with no radius negative and the shared parts kept
// per block, h's chain (its best value and right end) offered to positions
// first..end - 1, which all start within h and end after it; reach (end or
// past it) is the first position that starts past h's right end
// (fast_within.cpp). clear_within_bounds readies it for a new table;
// bound_within_blocks for one whose offers so far were made otherwise.
// block_slack[k] bounds open_at less best_at over block k's positions; a
// negative gain taken from open_at there raises it by as much.
void clear_within_bounds();
void bound_within_blocks();
void offer_within_blocks(int32_t first, int32_t end, int32_t reach, double best, int32_t right);
alignas(16) extern double block_slack[block_count];
inline void raise_within_bound(int32_t k, int64_t gain)
{
    if (gain < 0)
        block_slack[k] -= static_cast<double>(gain);
}

// add_shared_prefix (see clear_shared_gains), inline as every run of right
// ends makes some; the tree over the blocks is kept only when
// clear_shared_gains was told `tree` (tree_kept).
extern bool tree_kept;
void add_to_block_tree(int32_t whole, int64_t gain);
inline void add_shared_prefix(int32_t last, int64_t gain)
{
    int32_t whole = static_cast<int32_t>(static_cast<uint32_t>(last + 1) / block_size);  // last >= 0
    block_entry[whole] += static_cast<double>(gain);
    if (tree_kept)
        add_to_block_tree(whole, gain);
    int32_t i = whole * block_size;  // even, so the pairs are aligned
    if (i <= last)
        raise_within_bound(whole, gain);
    const __m128d gains = _mm_set1_pd(static_cast<double>(gain));
    for (; i < last; i += 2)
        _mm_store_pd(open_at + i, _mm_sub_pd(_mm_load_pd(open_at + i), gains));
    if (i == last)
        open_at[i] -= static_cast<double>(gain);
}

// extend_chains_fast: the extension step over all stones in right-end order.
void extend_chains_fast();


}  // namespace fast
