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

template <class Reader>
bool read_stone(Reader& in, InputStone& s)
{
    int64_t v[3];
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

// Gathered: what the reading keeps for the value rule besides the stones:
// the sum of the negative gains, the widest radius, and the negative stones
// up to one more than few_negatives (then there are too many).
struct Gathered {
    int64_t negative = 0, widest = 0;
    InputStone negatives[few_negatives + 1];
    size_t negative_count = 0;
};

bool few_negatives_spare(const std::vector<InputStone>& stones, const Gathered& gathered)
{
    if (gathered.negative_count > few_negatives)
        return false;
    for (const InputStone& b : stones) {
        int64_t within = 0;
        for (size_t k = 0; k < gathered.negative_count; ++k) {
            const InputStone& d = gathered.negatives[k];
            if (b.left() <= d.left() && d.right() <= b.right())
                within += d.gain;
        }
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
                  const Gathered& gathered)
{
    if (gathered.negative - gathered.widest * gathered.widest >= lowest || few_negatives_spare(stones, gathered))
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

// read_each_stone reads the N stones into their room in place, counting in
// kept those read, which a fault may leave fewer. A sum is tested where it
// grows.
template <class Reader>
bool read_each_stone(Reader& in, InputStone* stones, int64_t* lines, size_t n, size_t& kept, Gathered& gathered)
{
    int64_t positive = 0;
    for (kept = 0; kept < n;) {
        InputStone& s = stones[kept];
        if (!read_stone(in, s))
            return false;
        lines[kept++] = in.line();
        gathered.widest = std::max(gathered.widest, s.radius);
        if (s.gain > 0) {
            positive += s.gain;
            if (positive > highest)
                return in.fail("the positive gains so far add up to " + std::to_string(positive) +
                               ", above 2147483647");
        } else if (s.gain < 0) {
            gathered.negative += s.gain;
            if (gathered.negative < lowest)
                return in.fail("the negative gains so far add up to " + std::to_string(gathered.negative) +
                               ", below -2147483648");
            if (gathered.negative_count <= few_negatives)
                gathered.negatives[gathered.negative_count++] = s;
        }
    }
    return true;
}

// read_stones makes room for all N stones at once, and cuts it back to
// those read where a fault ends the reading.
template <class Reader>
bool read_stones(Reader& in, std::vector<InputStone>& stones, std::vector<int64_t>& lines, Gathered& gathered)
{
    int64_t n = 0;
    if (!read_count(in, 1000, n))
        return false;
    stones.resize(static_cast<size_t>(n));
    lines.resize(static_cast<size_t>(n));
    size_t kept = 0;
    bool whole = read_each_stone(in, stones.data(), lines.data(), stones.size(), kept, gathered);
    stones.resize(kept);
    lines.resize(kept);
    return whole && in.at_end();
}

// read_stones_as: the rules over any reader; over a LenientNumbers& its plain
// records are read inline.
template <class Reader>
StonesInput read_stones_as(Reader& in)
{
    StonesInput out;
    std::vector<int64_t> lines;
    Gathered gathered;
    if (read_stones(in, out.stones, lines, gathered))
        check_values(in, out.stones, lines, gathered);
    out.fault = in.fault();
    return out;
}

}  // namespace

StonesInput read_stones_input(NumberReader& in) { return read_stones_as(in); }

StonesInput stones_input_strict(std::string_view text)
{
    StrictLines in(text);
    return read_stones_input(in);
}

StonesInput stones_input_lenient(std::string_view text)
{
    LenientNumbers in(text);
    return read_stones_as(in);
}
