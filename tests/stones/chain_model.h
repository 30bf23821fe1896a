// A slow model of the best selection, written straight from its definition:
// try every set of stones as a chain, and keep the best value. Values are
// held times 4 in 64-bit integers, so the model is exact and shares no
// arithmetic with the program.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "stone_tables.h"

namespace model {

struct Interval {
    int64_t left, right;
};

inline Interval interval(const StoneInput& s)
{
    return {int64_t{s.centre} - s.radius, int64_t{s.centre} + s.radius};
}

// within: both of a's ends inside b's interval, ends included.
inline bool within(const StoneInput& a, const StoneInput& b)
{
    Interval x = interval(a), y = interval(b);
    return y.left <= x.left && x.right <= y.right;
}

// chain_members: the stones of `mask` in order of centre, or empty when the
// set is no chain (two equal centres, or one stone within another).
inline std::vector<size_t> chain_members(const std::vector<StoneInput>& stones, uint32_t mask)
{
    std::vector<size_t> members;
    for (size_t i = 0; i < stones.size(); ++i)
        if (mask >> i & 1)
            members.push_back(i);
    std::sort(members.begin(), members.end(),
              [&](size_t a, size_t b) { return stones[a].centre < stones[b].centre; });
    for (size_t x = 0; x < members.size(); ++x)
        for (size_t y = x + 1; y < members.size(); ++y) {
            const StoneInput& a = stones[members[x]];
            const StoneInput& b = stones[members[y]];
            if (a.centre == b.centre || within(a, b) || within(b, a))
                return {};
        }
    return members;
}

// covered: every stone lying within at least one member, each once.
inline std::vector<size_t> covered(const std::vector<StoneInput>& stones, const std::vector<size_t>& members)
{
    std::vector<size_t> out;
    for (size_t e = 0; e < stones.size(); ++e)
        if (std::any_of(members.begin(), members.end(), [&](size_t m) { return within(stones[e], stones[m]); }))
            out.push_back(e);
    return out;
}

// chain_value4: four times the chain's value. The first member pays its
// whole radius squared; each later one pays its radius squared less a
// quarter of the square of its overlap with the member before it.
inline int64_t chain_value4(const std::vector<StoneInput>& stones, const std::vector<size_t>& members)
{
    int64_t value = 0;
    for (size_t e : covered(stones, members))
        value += 4 * int64_t{stones[e].gain};
    for (size_t x = 0; x < members.size(); ++x) {
        const StoneInput& s = stones[members[x]];
        value -= 4 * int64_t{s.radius} * s.radius;
        if (x == 0)
            continue;
        int64_t overlap = interval(stones[members[x - 1]]).right - interval(s).left;
        if (overlap > 0)
            value += overlap * overlap;
    }
    return value;
}

struct Best {
    int64_t value4 = 0;  // the empty selection is worth 0
    std::vector<size_t> chain;
};

inline Best best_chain(const std::vector<StoneInput>& stones)
{
    Best best;
    for (uint32_t mask = 1; mask < (1u << stones.size()); ++mask) {
        std::vector<size_t> members = chain_members(stones, mask);
        if (members.empty())
            continue;
        int64_t v = chain_value4(stones, members);
        if (v > best.value4)
            best = {v, members};
    }
    return best;
}

}  // namespace model
