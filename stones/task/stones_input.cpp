#include "stones_input.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>

#include "lenient_numbers.h"
#include "strict_lines.h"

namespace {

constexpr int64_t lowest = INT32_MIN, highest = INT32_MAX;
constexpr int64_t max_radius = 46340;  // 46341 squared is above 2^31 - 1

bool read_stone(NumberReader& in, InputStone& s)
{
    int64_t v[3] = {0, 0, 0};
    if (!in.record(v, lowest, highest))
        return false;
    s = {v[0], v[1], v[2]};
    if (s.radius < 0)
        return in.fail("radius " + std::to_string(s.radius) + " is negative");
    if (s.radius > max_radius)
        return in.fail("radius " + std::to_string(s.radius) + " is above 46340: its square leaves 32 bits");
    if (s.right() > highest)
        return in.fail("right end " + std::to_string(s.right()) + " is above 2147483647");
    if (s.left() <= lowest)
        return in.fail("left end " + std::to_string(s.left()) + " is below -2147483647");
    return true;
}

// inside_gains: for each stone, the gains of the stones lying within it
// (itself included). A sweep over the left ends from the right adds each
// stone's gain at its right end in a Fenwick tree; a stone's sum is then the
// prefix up to its own right end. O(N log N): the bridge checks a jury's
// 1000 stones in microseconds, where the pairwise sum took a millisecond.
std::vector<int64_t> inside_gains(const std::vector<InputStone>& stones)
{
    size_t n = stones.size();
    std::vector<size_t> by_right(n), by_left(n), rank(n);
    std::iota(by_right.begin(), by_right.end(), size_t{0});
    std::iota(by_left.begin(), by_left.end(), size_t{0});
    std::sort(by_right.begin(), by_right.end(), [&](size_t a, size_t b) { return stones[a].right() < stones[b].right(); });
    std::sort(by_left.begin(), by_left.end(), [&](size_t a, size_t b) { return stones[a].left() > stones[b].left(); });
    // Equal right ends share the rank of the first of them, so that a sum
    // up to a rank takes every stone ending there.
    for (size_t k = 0; k < n; ++k)
        rank[by_right[k]] = k > 0 && stones[by_right[k]].right() == stones[by_right[k - 1]].right() ? rank[by_right[k - 1]] : k + 1;
    std::vector<int64_t> tree(n + 1, 0), inside(n, 0);
    // Stones with the same left end lie within each other as their right
    // ends allow: the whole group is added before any of it is summed.
    for (size_t group = 0, end = 0; group < n; group = end) {
        while (end < n && stones[by_left[end]].left() == stones[by_left[group]].left())
            ++end;
        for (size_t k = group; k < end; ++k)
            for (size_t i = rank[by_left[k]]; i <= n; i += i & (~i + 1))
                tree[i] += stones[by_left[k]].gain;
        for (size_t k = group; k < end; ++k)
            for (size_t i = rank[by_left[k]]; i > 0; i -= i & (~i + 1))
                inside[by_left[k]] += tree[i];
    }
    return inside;
}

// few_negatives_spare: the gains within a stone add up to at least the
// negative gains within it. With few negative stones these sums cost less
// than the sweep, and where every one of them less the stone's radius
// squared stays in range no stone can break the rule (the generator's
// limits shape: one gain of -2^31 at a point, far from the wide stones).
// Kept to 8, so that where the bound fails and the sweep runs after all the
// try has cost at most 8 tests a stone.
constexpr size_t few_negatives = 8;

bool few_negatives_spare(const std::vector<InputStone>& stones)
{
    std::vector<InputStone> negatives;
    for (const InputStone& s : stones)
        if (s.gain < 0 && negatives.size() <= few_negatives)
            negatives.push_back(s);
    if (negatives.size() > few_negatives)
        return false;
    for (const InputStone& b : stones) {
        int64_t within = 0;
        for (const InputStone& d : negatives)
            if (b.left() <= d.left() && d.right() <= b.right())
                within += d.gain;
        if (within - b.radius * b.radius < lowest)
            return false;
    }
    return true;
}

// check_values: each stone's value alone, at its own line. The gains within
// a stone add up to at least all negative gains together, so when these less
// the largest radius squared stay in range no stone can break the rule, and
// the sweep is spared (the bridge checks every jury input before a run).
void check_values(NumberReader& in, const std::vector<InputStone>& stones, const std::vector<int64_t>& lines,
                  int64_t negative)
{
    int64_t widest = 0;
    for (const InputStone& s : stones)
        widest = std::max(widest, s.radius);
    if (negative - widest * widest >= lowest || few_negatives_spare(stones))
        return;
    std::vector<int64_t> inside = inside_gains(stones);
    for (size_t b = 0; b < stones.size(); ++b) {
        int64_t alone = inside[b] - stones[b].radius * stones[b].radius;
        if (alone < lowest) {
            in.fail_at(lines[b], "the gains within this stone less its radius squared come to " +
                                     std::to_string(alone) + ", below -2147483648");
            return;
        }
    }
}

bool read_stones(NumberReader& in, std::vector<InputStone>& stones, std::vector<int64_t>& lines, int64_t& negative)
{
    int64_t n = 0;
    if (!read_count(in, 1000, n))
        return false;
    stones.reserve(static_cast<size_t>(n));
    lines.reserve(static_cast<size_t>(n));
    int64_t positive = 0;
    for (int64_t i = 0; i < n; ++i) {
        InputStone s{};
        if (!read_stone(in, s))
            return false;
        stones.push_back(s);
        lines.push_back(in.line());
        (s.gain > 0 ? positive : negative) += s.gain;
        if (positive > highest)
            return in.fail("the positive gains so far add up to " + std::to_string(positive) + ", above 2147483647");
        if (negative < lowest)
            return in.fail("the negative gains so far add up to " + std::to_string(negative) + ", below -2147483648");
    }
    return in.at_end();
}

}  // namespace

StonesInput read_stones_input(NumberReader& in)
{
    StonesInput out;
    std::vector<int64_t> lines;
    int64_t negative = 0;
    if (read_stones(in, out.stones, lines, negative))
        check_values(in, out.stones, lines, negative);
    out.fault = in.fault();
    return out;
}

StonesInput stones_input_strict(std::string_view text)
{
    StrictLines in(text);
    return read_stones_input(in);
}

StonesInput stones_input_lenient(std::string_view text)
{
    LenientNumbers in(text);
    return read_stones_input(in);
}
