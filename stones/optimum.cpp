#include "optimum.h"

#include "checked_int.h"
#include "heap_sort.h"
#include "stone_table.h"

// The ends are worked out afresh; loading has checked that they fit, so
// the checked forms stop only on a table filled some other way.
bool lies_within(int32_t a, int32_t b)
{
    const Stone& inner = stones[a];
    const Stone& outer = stones[b];
    return sub_or_stop(outer.centre, outer.radius) <= sub_or_stop(inner.centre, inner.radius) &&
           add_or_stop(inner.centre, inner.radius) <= add_or_stop(outer.centre, outer.radius);
}

double join_cost(int32_t a, int32_t b)
{
    const Stone& before = stones[a];
    const Stone& after = stones[b];
    double start = mul_or_stop(after.radius, after.radius);
    long double cost = start;
    int32_t after_left = sub_or_stop(after.centre, after.radius);
    int32_t before_right = add_or_stop(before.centre, before.radius);
    if (after_left < before_right) {
        long double overlap = sub_or_stop(before_right, after_left);
        cost = cost - overlap * overlap / 4.0L;
    }
    return static_cast<double>(cost);
}

// sort_into_lists takes by_left and by_right from two sorts; a third
// restores number order, after which a stone number is also its position.
void sort_into_lists()
{
    int32_t n = stone_count;
    sort_stones_by(&Stone::left_end);
    for (int32_t i = 1; i <= n; ++i)
        by_left[i] = stones[i].number;
    sort_stones_by(&Stone::right_end);
    for (int32_t i = 1; i <= n; ++i)
        by_right[i] = stones[i].number;
    sort_stones_by(&Stone::number);
}

namespace {

// fill_sentinel makes stone 0 a point just left of every left end: it
// overlaps nothing and lies within nothing.
void fill_sentinel()
{
    Stone& sentinel = stones[0];
    sentinel.number = 0;
    sentinel.centre = sub_or_stop(stones[by_left[1]].left_end, 1);
    sentinel.radius = 0;
    sentinel.gain = 0;
    sentinel.left_end = sentinel.centre;
    sentinel.right_end = sentinel.centre;
}

// fill_single_chains: inside_gain, and the value of each stone alone.
void fill_single_chains()
{
    int32_t n = stone_count;
    for (int32_t b = 1; b <= n; ++b) {
        int32_t sum = 0;
        for (int32_t d = 1; d <= n; ++d)
            if (lies_within(d, b))
                sum = add_or_stop(sum, stones[d].gain);
        inside_gain[b] = sum;
        int32_t square = mul_or_stop(stones[b].radius, stones[b].radius);
        best_value[b] = sub_or_stop(inside_gain[b], square);
    }
    for (int32_t o = 1; o <= n; ++o)
        shared_gain[o] = 0;
    best_value[0] = 0.0;
}

int32_t left_at(int32_t position) { return stones[by_left[position]].left_end; }

// add_shared_gains adds to each shared_gain[g] the gains of the stones whose
// right end equals h's and whose left end is at least by_left[g]'s. After
// it, and for h's whole run of equal right ends, shared_gain[o] is the gain
// of every stone e with left_end(e) >= left end of by_left[o] and
// right_end(e) <= h's right end. Each run of equal left ends is walked
// once, from its last position; the sentinel's smaller left end ends every
// walk.
void add_shared_gains(int32_t h)
{
    int32_t n = stone_count;
    int32_t right = stones[h].right_end;
    int32_t sum = 0;
    for (int32_t g = n; g >= 1; --g) {
        if (g == n || left_at(g + 1) != left_at(g)) {
            for (int32_t p = g; left_at(p) == left_at(g); --p)
                if (stones[by_left[p]].right_end == right)
                    sum = add_or_stop(sum, stones[by_left[p]].gain);
        }
        shared_gain[g] = add_or_stop(shared_gain[g], sum);
    }
}

// extend_from offers every stone r that can follow h in a chain the best
// chain ending in h, plus the gain r brings that h does not already hold.
void extend_from(int32_t h)
{
    int32_t n = stone_count;
    for (int32_t o = 1; o <= n; ++o) {
        int32_t r = by_left[o];
        if (stones[h].centre < stones[r].centre && !lies_within(h, r) && !lies_within(r, h)) {
            double candidate = static_cast<double>(static_cast<long double>(best_value[h]) +
                                                   inside_gain[r] - shared_gain[o] -
                                                   static_cast<long double>(join_cost(h, r)));
            if (candidate > best_value[r])
                best_value[r] = candidate;
        }
    }
}

// extend_chains takes the stones in ascending order of right end, so a
// stone's best value is final before anything can follow it. The shared
// gains change once per run of equal right ends. At f = 1 they change
// always: the sentinel before it stands for "no stone yet", and a stone
// with a negative radius can share its right end.
void extend_chains()
{
    int32_t n = stone_count;
    for (int32_t f = 1; f <= n; ++f) {
        int32_t h = by_right[f];
        if (f == 1 || stones[by_right[f - 1]].right_end != stones[h].right_end)
            add_shared_gains(h);
        extend_from(h);
    }
}

}  // namespace

void select_optimum()
{
    int32_t current = 0;
    for (int32_t o = 1; o <= stone_count; ++o)
        if (best_value[current] < best_value[o])
            current = o;
    optimum = best_value[current];
}

void compute_optimum()
{
    sort_into_lists();
    fill_sentinel();
    fill_single_chains();
    extend_chains();
    select_optimum();
}
