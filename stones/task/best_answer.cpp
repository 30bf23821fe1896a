#include "best_answer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "optimum.h"
#include "stone_table.h"

namespace {

// last_stone repeats the optimum's selection: the first stone with the
// greatest best value, or 0 when none beats the empty selection.
int32_t last_stone()
{
    int32_t current = 0;
    for (int32_t o = 1; o <= stone_count; ++o)
        if (best_value[current] < best_value[o])
            current = o;
    return current;
}

// SharedGains answers, for one stone r, the gain of the stones lying within
// both r and an earlier chain stone h: those with left end at least r's and
// right end at most h's. That is what the extension step has collected in
// shared_gain at the moment it offers h's chain to r.
class SharedGains {
public:
    explicit SharedGains(int32_t r)
    {
        for (int32_t e = 1; e <= stone_count; ++e)
            if (stones[e].left_end >= stones[r].left_end)
                ends_.push_back({stones[e].right_end, stones[e].gain});
        std::sort(ends_.begin(), ends_.end());
        sums_.assign(ends_.size() + 1, 0);
        for (size_t k = 0; k < ends_.size(); ++k)
            sums_[k + 1] = sums_[k] + ends_[k].second;
    }

    int32_t up_to(int32_t right) const
    {
        auto past = std::upper_bound(ends_.begin(), ends_.end(), std::pair{right, INT32_MAX});
        return static_cast<int32_t>(sums_[static_cast<size_t>(past - ends_.begin())]);
    }

private:
    std::vector<std::pair<int32_t, int32_t>> ends_;  // right end, gain
    std::vector<int64_t> sums_;
};

bool may_precede(int32_t h, int32_t r)
{
    return stones[h].centre < stones[r].centre && !lies_within(h, r) && !lies_within(r, h);
}

// offer: the extension step's candidate for r after h, the same expression
// in the same extended steps, rounded to double once.
double offer(int32_t h, int32_t r, int32_t shared)
{
    return static_cast<double>(static_cast<long double>(best_value[h]) + inside_gain[r] - shared -
                               static_cast<long double>(join_cost(h, r)));
}

// predecessor of r in its best chain, or 0 when the chain starts at r. A
// best value only ever rises from the single stone's value, by an offer
// strictly greater, so an unchanged value means r stands first.
int32_t predecessor(int32_t r)
{
    int64_t alone = int64_t{inside_gain[r]} - int64_t{stones[r].radius} * stones[r].radius;
    if (best_value[r] == static_cast<double>(alone))
        return 0;
    SharedGains shared(r);
    for (int32_t h = 1; h <= stone_count; ++h)
        if (may_precede(h, r) && offer(h, r, shared.up_to(stones[h].right_end)) == best_value[r])
            return h;
    throw ChainLost("no chain reaches the best value of stone " + std::to_string(r));
}

}  // namespace

std::vector<int32_t> best_chain()
{
    std::vector<int32_t> chain;
    // Each predecessor ends strictly left of its successor, so the walk ends.
    for (int32_t r = last_stone(); r != 0; r = predecessor(r))
        chain.push_back(r);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::vector<int32_t> best_answer(const std::vector<int32_t>& chain)
{
    std::vector<int32_t> answer;
    for (int32_t e = 1; e <= stone_count; ++e)
        if (std::any_of(chain.begin(), chain.end(), [e](int32_t c) { return lies_within(e, c); }))
            answer.push_back(e);
    return answer;
}
