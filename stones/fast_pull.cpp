// Offers pulled, not pushed: a stone r takes the best offer of every stone
// before it at once, from a Li Chao tree, instead of each of them offering
// its chain to r in turn.
//
// It applies to r when no radius is negative and no stone lies within r
// but ends before it (left end at least r's, right end below r's). Then
// every stone h that can come before r is exactly one with a smaller right
// end, so one already taken in right-end order (h starts before r: else it
// would lie within r); no stone lies within both (such a stone would lie
// within r), so the shared gain is 0; and h's offer is
//     best(h) + max(0, right(h) - left(r))^2 / 4 + (inside(r) - radius(r)^2),
// the apart ones included (overlap 0, full cost). As functions of x =
// left(r), the difference of two such offers is continuous and never
// increases (linear while both overlap, then a parabola, then constant),
// so two of them cross at most once, and the tree's maximum at left(r) is
// the greatest offer. Every value is exact (fast_path.h), so the maximum
// is what the steps reach by taking the offers one by one.
//
// The tree costs a few hundred instructions a stone; it is used when the
// pushes it saves, one per stone overlapping r from the left, cost more.
//
// Where the stones pull in order of left end and every one of them starts
// no later than any stone ends, every offer overlaps: four times it is
// 4 best(h) + (right(h) - x)^2, an integer, and of two lines the one with
// the smaller right end is at least the other's from some x on, for good.
// Then a stack by right end answers in turn: the top is popped while the
// one below is at least as great at x (so for every later x too), and an
// entering line pops the top when the top is never strictly greater than
// both neighbours at any integer x. The value taken is the same value()
// of a line the tree would hold greatest, so the bits are the tree's.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fast_tables.h"

namespace fast {

int32_t offered_right_at[padded_stones];
bool pulled_at[padded_stones];

namespace {

constexpr int32_t tree_nodes = 4 * max_stones;

struct Line {
    double best;        // best value of the stone's chain
    double half_right;  // half its right end
};

Line lines[tree_nodes];
bool used[tree_nodes];
int32_t suffix_min_right[max_stones];

struct HullLine {
    int64_t quarters;  // 4 best, exact (fast_path.h)
    int64_t right;     // right end less the least left end: below 2^20
    int64_t from;      // the least such x from which the line below is at least this one
};

bool by_stack;
HullLine stack[max_stones];
int32_t stack_size;

// value: a quarter of the overlap squared is the square of half of it.
double value(const Line& l, int32_t position)
{
    double half_overlap = std::max(0.0, l.half_right - half_left_at[position]);
    return l.best + half_overlap * half_overlap;
}

// holds_earlier: a stone lies within the one at `position` and ends before it.
bool holds_earlier(int32_t position) { return suffix_min_right[left_run_end[position]] < right_at[position]; }

// overtaken_at: the least integer x, less the least left end, from which a
// (the smaller right end) offers at least what b does. The terms stay
// below 2^50, as the ends lie within 2^20 of each other.
int64_t overtaken_at(const HullLine& a, const HullLine& b)
{
    int64_t rise = b.right - a.right;
    int64_t num = (a.right + b.right) * rise - (a.quarters - b.quarters), den = 2 * rise;
    return num >= 0 ? (num + den - 1) / den : -(-num / den);
}

// stack_fits: the pulls come in order of left end (`ordered`), the last of
// them starts no later than the first stone ends, and all the ends lie
// within 2^20 of each other.
bool stack_fits(bool ordered, int32_t last_left)
{
    int32_t n = stone_count;
    return ordered && last_left <= right_in_order[0] &&
           int64_t{right_in_order[n - 1]} - left_at[0] < (int64_t{1} << 20);
}

// push_line: the bottom line's `from` is INT64_MAX, as nothing lies below.
void push_line(HullLine c)
{
    int32_t size = stack_size;
    while (size > 0 && stack[size - 1].right == c.right) {
        if (stack[size - 1].quarters >= c.quarters)
            return;
        --size;
    }
    c.from = INT64_MAX;
    for (; size > 0; --size) {
        int64_t from = overtaken_at(stack[size - 1], c);
        if (from < stack[size - 1].from) {
            c.from = from;
            break;
        }
    }
    stack[size] = c;
    stack_size = size + 1;
}

// pull_stack: the greatest offer at the position's left end, from the
// same exact value the tree takes (four times it is an integer below 2^53).
double pull_stack(int32_t position)
{
    int64_t x = int64_t{left_at[position]} - left_at[0];
    int32_t size = stack_size;
    while (x >= stack[size - 1].from)
        --size;
    stack_size = size;
    int64_t overlap = stack[size - 1].right - x;
    return static_cast<double>(stack[size - 1].quarters + overlap * overlap) * 0.25;
}

}  // namespace

OfferPlan choose_pulls(bool no_negative_radius)
{
    int32_t n = stone_count;
    std::fill(pulled_at, pulled_at + padded_stones, false);
    std::copy(right_at, right_at + padded_stones, offered_right_at);
    for (int32_t i = n - 1, low = INT32_MAX; i >= 0; --i)
        suffix_min_right[i] = low = std::min(low, right_at[i]);
    if (!no_negative_radius)
        return {false, true, false, n};
    // The offers a tree would take in place of those one by one.
    int64_t saved = 0;
    int32_t candidates = 0, last_left = INT32_MIN;
    bool holds_any = false, ordered = true;
    for (int32_t f = 1, run = 1; f <= n; ++f) {
        if (f > 1 && right_in_order[f - 2] != right_in_order[f - 1])
            run = f;
        int32_t i = position_of[by_right[f]];
        int32_t pushes = run - 1 - ended_before[i];
        bool holds = holds_earlier(i);
        holds_any |= holds;
        if (!holds && pushes > 0) {  // marked as pulled, kept only if the tree is used
            saved += pushes, ++candidates, pulled_at[i] = true;
            ordered &= left_at[i] >= last_left;
            last_left = left_at[i];
        }
    }
    constexpr int64_t push_cost = 8, line_cost = 250, pull_cost = 120;
    bool pulls = saved * push_cost > n * line_cost + candidates * pull_cost;
    by_stack = pulls && stack_fits(ordered, last_left);
    stack_size = 0;
    bool shared = holds_any;  // a pulled stone holds none, so this is among the stones not pulled
    if (!pulls && candidates > 0)
        std::fill(pulled_at, pulled_at + n, false);
    for (int32_t i = 0; pulls && i < n; ++i)
        if (pulled_at[i])
            offered_right_at[i] = INT32_MIN;  // no offer is pushed to it
    if (pulls) {
        for (int32_t k = 0; k < block_count; ++k)
            block_max_right[k] = *std::max_element(offered_right_at + k * block_size,
                                                   offered_right_at + (k + 1) * block_size);
        std::fill(used, used + tree_nodes, false);
    }
    int32_t offered_end = n;
    while (offered_end > 0 && pulled_at[offered_end - 1])
        --offered_end;
    // The walk over the open positions costs less than the blocks' offers
    // wherever no radius is negative, from stones within hundreds of others
    // to few offers, as it keeps no shared gains; where it would make too
    // many offers one by one, it hands the rest to the blocks itself.
    return {pulls, shared, true, offered_end};
}

// insert_line: the stone at `position` into the tree over positions 0..N-1,
// keeping at each node the line that is greater at the node's middle.
void insert_line(int32_t position, int32_t right)
{
    if (by_stack)
        return push_line({static_cast<int64_t>(best_at[position] * 4), int64_t{right} - left_at[0], 0});
    Line l{best_at[position], right * 0.5};
    int32_t node = 1, lo = 0, hi = stone_count;
    for (;;) {
        if (!used[node]) {
            lines[node] = l, used[node] = true;
            return;
        }
        int32_t mid = (lo + hi) / 2;
        if (value(l, mid) > value(lines[node], mid))
            std::swap(l, lines[node]);
        if (hi - lo == 1)
            return;
        if (value(l, lo) > value(lines[node], lo))
            node = 2 * node, hi = mid;
        else if (value(l, hi - 1) > value(lines[node], hi - 1))
            node = 2 * node + 1, lo = mid;
        else
            return;
    }
}

void pull(int32_t position)
{
    double best = -0x1p1000;
    if (by_stack && stack_size > 0)
        best = pull_stack(position);
    int32_t node = 1, lo = 0, hi = stone_count;
    while (!by_stack && used[node]) {
        best = std::max(best, value(lines[node], position));
        if (hi - lo == 1)
            break;
        int32_t mid = (lo + hi) / 2;
        if (position < mid)
            node = 2 * node, hi = mid;
        else
            node = 2 * node + 1, lo = mid;
    }
    double& held = best_at[position];
    held = std::max(held, best + base_at[position]);
}

}  // namespace fast
