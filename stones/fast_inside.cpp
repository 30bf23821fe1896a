// inside_gain in O(N log N): a stone d lies within b when left(d) >= left(b)
// and right(d) <= right(b). Stones are taken by descending left end, a run of
// equal left ends at a time; once a run's gains are in a Fenwick tree over
// the distinct right ends, by rank, each of its intervals asks for the sum
// up to the rank of its right end, equal intervals (which stand together)
// once. A node's sum is one the steps never form, so the tree is 64-bit.
//
// With no negative radius a stone within b also starts within b. Where few
// stones start within each other (the sum of those counts is small against
// the tree's cost) each stone's inside gain is the sum over the positions
// from its run of left ends up to the last that starts within it, of those
// that end within it too. Else the positions fall into groups that no stone
// reaches across, a group starting where every stone before has ended, and
// each group is summed alone by the cheaper means: a stone alone holds only
// itself, and a cluster among lone stones costs a tree of its own size.
//
// Where no stone lies within another of another interval, a stone's inside
// gain is the gains of its run of equal intervals, which stand together.
#include <algorithm>
#include <climits>

#include "fast_tables.h"

namespace fast {

alignas(16) double base_at[padded_stones];
alignas(16) double best_at[padded_stones];

namespace {

// store_single: the value of the chain that holds b alone; false when
// the steps would stop on it.
bool store_single(int32_t position, int32_t b, int64_t inside)
{
    int64_t square = int64_t{stones[b].radius} * stones[b].radius;
    inside_gain[b] = static_cast<int32_t>(inside);
    base_at[position] = static_cast<double>(inside - square);
    best_at[position] = base_at[position];
    return inside - square >= INT32_MIN;
}

int64_t tree[max_stones + 1];    // Fenwick tree over the places 1..places
int32_t place_at[max_stones];    // by position: the rank of its right end among the summed
int64_t inside_at[max_stones];   // by position

void enter(int32_t place, int64_t gain, int32_t places)
{
    for (; place <= places; place += place & -place)
        tree[place] += gain;
}

int64_t sum_up_to(int32_t place)
{
    int64_t sum = 0;
    for (; place > 0; place -= place & -place)
        sum += tree[place];
    return sum;
}

// rank_right_ends: the places of the right ends by_right[first + 1..end],
// and how many there are.
int32_t rank_right_ends(int32_t first, int32_t end)
{
    int32_t places = 0;
    for (int32_t f = first; f < end; ++f) {
        places += f == first || right_in_order[f] != right_in_order[f - 1];
        place_at[position_of[by_right[f + 1]]] = places;
    }
    std::fill(tree, tree + places + 1, 0);
    return places;
}

// ask_run: each interval of the run of left ends from `start` takes its sum.
void ask_run(int32_t start)
{
    inside_at[start] = sum_up_to(place_at[start]);
    for (int32_t k = start + 1; k <= left_run_end[start]; ++k)
        inside_at[k] = right_at[k] == right_at[k - 1] ? inside_at[k - 1] : sum_up_to(place_at[k]);
}

// sum_by_tree: positions first..end-1, whose right ends are by_right's
// from first + 1 to end, and within which no other stone lies.
bool sum_by_tree(int32_t first, int32_t end)
{
    int32_t places = rank_right_ends(first, end);
    for (int32_t i = end - 1; i >= first; --i) {
        enter(place_at[i], gain_at[i], places);
        if (i == first || left_at[i - 1] != left_at[i])  // the run of left ends is in
            ask_run(i);
    }
    bool fit = true;
    for (int32_t i = first; i < end; ++i)
        fit &= store_single(i, by_left[i + 1], inside_at[i]);
    return fit;
}

bool sum_by_scans(int32_t first, int32_t end)
{
    bool fit = true;
    for (int32_t i = first, run_start = first; i < end; ++i) {
        run_start = i > first && left_at[i - 1] == left_at[i] ? run_start : i;
        int64_t sum = 0;
        for (int32_t p = run_start; p < started_by[i]; ++p)
            sum += right_at[p] <= right_at[i] ? gain_at[p] : 0;
        fit &= store_single(i, by_left[i + 1], sum);
    }
    return fit;
}

// With no negative radius, the stones that start within stone d or at its
// left end are those before the end of its run of left ends, less those
// that end before it starts.
int64_t scanned_at(int32_t i) { return left_run_end[i] + 1 - ended_before[i]; }

bool scans_cheaply(int64_t scanned, int32_t summed)
{
    constexpr int64_t scan_cost = 5, tree_cost = 80;  // a position scanned, a stone in the tree
    return scanned * scan_cost < summed * tree_cost;
}

bool sum_group(int32_t first, int32_t end)
{
    if (end - first == 1)
        return store_single(first, by_left[first + 1], gain_at[first]);
    int64_t scanned = 0;
    for (int32_t i = first; i < end; ++i)
        scanned += scanned_at(i);
    return scans_cheaply(scanned, end - first) ? sum_by_scans(first, end) : sum_by_tree(first, end);
}

// sum_by_groups: a group starts at a position that every stone before has
// ended before; it then starts a run of left ends, and those stones are
// also the ones before it in by_right.
bool sum_by_groups()
{
    int32_t n = stone_count, first = 0;
    bool fit = true;
    for (int32_t i = 1; i < n; ++i)
        if (ended_before[i] == i)
            fit &= sum_group(first, i), first = i;
    // the last group, or all, which the scans do not suit
    return fit & (first == 0 ? sum_by_tree(0, n) : sum_group(first, n));
}

// sum_without_negative_radius counts the scans a stretch at a time, so that
// where stones lie deep within one another it soon knows the tree cheaper.
bool sum_without_negative_radius()
{
    constexpr int32_t stretch = 64;
    int32_t n = stone_count;
    int64_t scanned = 0;
    for (int32_t i = 0; i < n; i += stretch) {
        for (int32_t j = i; j < std::min(i + stretch, n); ++j)
            scanned += scanned_at(j);
        if (!scans_cheaply(scanned, n))
            return sum_by_groups();
    }
    return sum_by_scans(0, n);
}

// none_within_another: along the positions (left ends ascending, equal ones
// by right end descending) each new interval's right end is above the one
// before, so its left end is too; a pair that breaks this holds one within
// the other, and where none does, both ends ascend from any stone to every
// later one.
bool none_within_another()
{
    for (int32_t i = 1; i < stone_count; ++i) {
        bool same = left_at[i] == left_at[i - 1] && right_at[i] == right_at[i - 1];
        if (!same && right_at[i] <= right_at[i - 1])
            return false;
    }
    return true;
}

bool fill_by_equal_runs()
{
    bool fit = true;
    for (int32_t start = 0, end; start < stone_count; start = end) {
        int64_t sum = gain_at[start];
        for (end = start + 1; end < stone_count && left_at[end] == left_at[start] && right_at[end] == right_at[start]; ++end)
            sum += gain_at[end];
        for (int32_t j = start; j < end; ++j)
            fit &= store_single(j, by_left[j + 1], sum);
    }
    return fit;
}

}  // namespace

bool fill_inside_gains()
{
    best_value[0] = 0.0;
    if (none_within_another())
        return fill_by_equal_runs();
    return no_negative_radius ? sum_without_negative_radius() : sum_by_tree(0, stone_count);
}

}  // namespace fast
