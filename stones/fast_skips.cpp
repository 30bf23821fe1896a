// The extension step under the skip plan, one open position at a time.
//
// When h offers, the positions that start within it are closed where they
// end no later than h (their run of right ends came at or before h's), and
// open where they end after it. On most tables few are open: where the
// stones lie within one another nearly none, elsewhere those that cross h.
// So the offers walk from one open position to the next, passing over the
// closed ones by the jumps their own offers found.
//
// The walk also gives each offer its shared gain, with no table of them
// kept. The shared gain of an offer from h to position o is the gain of the
// stones that start no earlier than o and end no later than h; with no
// negative radius they lie within h. So it is the gain of the stones within
// h that start after h's left end (h's inside gain less the stones of h's
// run from h on, which start on that left end and end no later than h),
// less those that start before o. These are the positions from the end of
// h's run to o less the open ones the walk met: every position between is
// closed, passed by a jump or a test, or open and met, as are those of o's
// own run before it (a run stands by descending right end, so they end
// after o does). In prefix sums of the gains by position, the shared gain
// is inside(h) + before[h] - before[o] plus the gains of the open positions
// met; all of it exact in 64 bits.
//
// The rest is the block walk's step: the same running maximum for the
// stones ending before h starts, the same pulls.
#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "fast_tables.h"

namespace fast {

namespace {

// Named apart: the one-file builds join this file to the block walk's.
namespace skipping {

// skip_to[p] is a position such that every one between p and it ends no
// later than p (p + 1 until p offers: a stone's run of equal left ends
// stands by descending right end). A position that ends no later than h was
// closed at its run of right ends, at or before h's, so the jumps of the
// positions passed are jumps over closed positions for h too.
int32_t skip_to[max_stones];

// next_open: the first position from `first` on that ends after `right`,
// or one at or past `end` where none below it does. Every position passed
// ends no later than `right`, so it may become a jump of its own.
int32_t next_open(int32_t first, int32_t right, int32_t end)
{
    while (first < end && right_at[first] <= right)
        first = skip_to[first];
    return first;
}

// gains_before[p]: the gains of the positions before p; with_before[p]:
// the open value of p plus gains_before[p], exact (integers below 2^42),
// or closed.
int64_t gains_before[max_stones + 1];
alignas(16) double with_before[max_stones];

// Stones of one interval stand together and take the same offers: the
// walk offers to the first of them alone, passes the rest with their gains
// (interval_end, interval_gain, kept for the first), and each of the rest
// takes the first one's value at its own turn (interval_first), when the
// offers from the runs before it are all made. Where no two stones share
// an interval (`twins` false) the tables are not kept.
int32_t interval_end[max_stones], interval_first[max_stones];
double interval_gain[max_stones];

// An offer of the walk costs about twice what one to a block does, two at
// a time, though the walk keeps no shared gains; where the stones of a
// window make some dozens each (stones crossing hundreds of others, as in
// a crowd anywhere along the table), the rest of the stones offer by
// blocks.
constexpr int32_t offers_per_stone = 32, window_stones = 16;

// offer_open: the offers of the stone at `position` to the open positions
// after its run of left ends and before `end`, all of which start within it
// when no radius is negative: its best value less the position's shared
// gain, its open value (a pulled position's is closed, and the offer sinks)
// and a quarter of the overlap squared, the square of half of it. `from`
// is the best value less the shared gain and gains_before of the position
// next offered to. Its first open position is its own jump.
template <bool twins>
[[gnu::always_inline]] inline int32_t offer_open(int32_t position, int32_t end)
{
    int32_t right = right_at[position];
    int32_t i = next_open(left_run_end[position] + 1, right, end);
    skip_to[position] = i;
    if (i >= end)
        return 0;
    const double half_right = right * 0.5;
    int64_t inside = inside_gain[by_left[position + 1]];
    double from = best_at[position] - static_cast<double>(inside + gains_before[position]);
    int32_t offers = 0;
    do {
        double half_overlap = half_right - half_left_at[i];
        best_at[i] = std::max(from + with_before[i] + half_overlap * half_overlap, best_at[i]);
        from -= twins ? interval_gain[i] : gain_at[i];
        ++offers;
        i = next_open(twins ? interval_end[i] : i + 1, right, end);
    } while (i < end);
    return offers;
}

// hand_over: the block walk from the run of right ends from by_right[f] on,
// the runs before it closed, with the state it takes up: each open
// position's shared gain, the gain of the stones closed that start no
// earlier than it (a prefix addition up to each one's run of left ends),
// kept in open_at alone, as no block part was added.
[[gnu::noinline]] void hand_over(int32_t f, int32_t entered, const OfferPlan& plan, bool twins)
{
    int32_t n = stone_count;
    static int64_t ending_at[max_stones];  // gains added up to each position
    std::fill(ending_at, ending_at + n, 0);
    for (int32_t g = 1; g < f; ++g) {
        int32_t position = position_of[by_right[g]];
        ending_at[left_run_end[position]] += gain_at[position];
    }
    int64_t shared = 0;
    for (int32_t i = n - 1; i >= 0; --i) {
        shared += ending_at[i];
        if (right_at[i] < right_in_order[f - 1])
            close_offers(i);
        else if (!pulled_at[i])
            open_at[i] = base_at[i] - static_cast<double>(shared);
    }
    for (int32_t i = 0; twins && i < n; ++i)
        best_at[i] = best_at[interval_first[i]];  // the runs before f took their turns, and have theirs
    bound_within_blocks();
    extend_by_blocks(f, entered, {plan.pulls, plan.shared, false, plan.offered_end});
}

// take_turn: the stone by_right[f] takes its offers and makes its own,
// after the chains before its run entered the tree; it returns the offers
// it made.
template <bool twins>
[[gnu::always_inline]] inline int32_t take_turn(int32_t f, int32_t& entered, const OfferPlan& plan)
{
    int32_t position = position_of[by_right[f]], first = twins ? interval_first[position] : position;
    if (twins)
        best_at[position] = best_at[first];
    if (plan.pulls && (f == 1 || right_in_order[f - 2] != right_in_order[f - 1]))
        enter_chains_before(f, entered);
    if (pulled_at[position])
        pull(position);
    offer_apart(f, position);
    if (first != position)
        return 0;
    return offer_open<twins>(position, std::min(started_by[position], plan.offered_end));
}

// take_turns: every stone's turn, counting the offers by windows of
// stones: a window that makes too many hands the rest to the blocks at the
// next run of right ends.
template <bool twins>
void take_turns(const OfferPlan& plan)
{
    int32_t n = stone_count;
    int32_t entered = 1;  // the chains before by_right[entered] are in the tree
    int64_t offers = 0;   // in the window so far
    bool many = false;
    for (int32_t f = 1; f <= n; ++f) {
        if (many && right_in_order[f - 2] != right_in_order[f - 1])
            return hand_over(f, entered, plan, twins);
        offers += take_turn<twins>(f, entered, plan);
        if (f % window_stones == 0) {
            many = offers > int64_t{offers_per_stone} * window_stones;
            offers = 0;
        }
    }
    store_shared_gains();
}

// keep_intervals: the intervals' tables; false where no two stones share one.
bool keep_intervals(int32_t n)
{
    int32_t twin = 1;
    while (twin < n && first_of_interval(twin))
        ++twin;
    bool twins = twin < n;
    int32_t first = 0;  // of the interval at i
    double gains = 0;   // of the interval so far, exact
    for (int32_t i = 0; twins && i < n; ++i) {
        if (first_of_interval(i)) {  // the interval before ends
            interval_end[first] = i, interval_gain[first] = gains;
            first = i, gains = 0;
        }
        interval_first[i] = first;
        gains += gain_at[i];
    }
    interval_end[first] = n, interval_gain[first] = gains;
    return twins;
}

}  // namespace skipping

}  // namespace

void extend_skipping(const OfferPlan& plan)
{
    int32_t n = stone_count;
    clear_shared_gains(plan.pulls, false);
    for (int32_t i = 0; i < n; ++i) {
        skipping::skip_to[i] = i + 1;
        skipping::with_before[i] = open_at[i] + static_cast<double>(skipping::gains_before[i]);
        skipping::gains_before[i + 1] = skipping::gains_before[i] + gain_at[i];
    }
    running_best[0] = -DBL_MAX;
    if (skipping::keep_intervals(n))
        skipping::take_turns<true>(plan);
    else
        skipping::take_turns<false>(plan);
}

}  // namespace fast
