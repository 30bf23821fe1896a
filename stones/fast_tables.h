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
// close_offers closes the stone at a position.
void clear_shared_gains(bool pulls);
inline void close_offers(int32_t position) { open_at[position] = closed; }
void add_shared_prefix(int32_t last, int32_t gain);
int64_t block_shared(int32_t k);
// block_entry[w]: the gains added to every block below w, so block k's part
// is the sum of the entries above k, and a later block's part is an
// earlier one's less the entries between.
extern int64_t block_entry[block_count + 1];
void store_shared_gains();

// How the offers are made (fast_pull.cpp). pulls: some stones take theirs
// from a tree of the chains before them; they are marked in pulled_at, and
// offered_right_at holds the right ends of the stones still offered to one
// by one (INT32_MIN for the pulled ones), with each block's largest in
// block_max_right. shared: some stone offered to one by one can have a
// shared gain (one with a stone within it that ends before it, or any with
// a negative radius about); without, the shared parts all stay 0. sparse:
// those offers are few, and each asks shared_at for its shared gain in
// place of the blocks' parts. scanned (sparse only): the stones starting
// within each stone are so few that an offer's shared gain is a scan of
// them, and no tree is kept. offered_end: 1 + the last position offered
// to one by one. skips: the stones overlap hundreds of others on the
// average, as where they lie within one another, and an offer passes over
// the positions that were closed by ending no later than the offering stone.
struct OfferPlan {
    bool pulls, shared, sparse, scanned, skips;
    int32_t offered_end;
};
extern bool pulled_at[padded_stones];
extern int32_t offered_right_at[padded_stones];
OfferPlan choose_pulls(bool no_negative_radius);

// insert_line enters the chain ending at a position into the tree; pull
// gives the stone at a position the greatest offer of every chain entered.
void insert_line(int32_t position, int32_t right);
void pull(int32_t position);

// add_shared_point, shared_at: the shared gains in a Fenwick tree over the
// positions, for the sparse plan: a gain for every position up to `last`,
// and the shared gain at a position (fast_shared.cpp).
void add_shared_point(int32_t last, int32_t gain);
int64_t shared_at(int32_t position);

// extend_chains_fast: the extension step over all stones in right-end order.
void extend_chains_fast();


}  // namespace fast
