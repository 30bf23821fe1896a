// stones_peer INPUT OUTPUT ANSWER: the stones task's checker as a jury would
// write it with testlib, for the benchmark to set beside the kit's: it reads
// both files with inf and ouf, finds the best value in O(N^2) and values the
// listed stones the task's way. Every value is a multiple of 1/4, so it
// counts in quarters, exactly, in 64-bit integers.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "testlib.h"

namespace {

struct Stone {
    int64_t centre, radius, gain, left, right;
    size_t left_rank, right_rank;  // places of its ends among the distinct ends
};

bool lies_within(const Stone& a, const Stone& b) { return b.left <= a.left && a.right <= b.right; }

// join_cost in quarters: b's radius squared, less a quarter of the square of
// its overlap with a, the stone before it.
int64_t join_cost(const Stone* a, const Stone& b)
{
    int64_t cost = 4 * b.radius * b.radius;
    if (a != nullptr && b.left < a->right)
        cost -= (a->right - b.left) * (a->right - b.left);
    return cost;
}

std::vector<Stone> read_stones()
{
    int n = inf.readInt(0, 1000, "n");
    std::vector<Stone> stones(static_cast<size_t>(n));
    for (Stone& s : stones) {
        s.centre = inf.readInt();
        s.radius = inf.readInt(0, 46340, "radius");
        s.gain = inf.readInt();
        s.left = s.centre - s.radius;
        s.right = s.centre + s.radius;
        ensuref(s.left >= INT32_MIN && s.right <= INT32_MAX, "a stone's ends leave the 32-bit range");
    }
    return stones;
}

// shared[i][j]: the gains of the stones whose left end is at least the i-th
// distinct left end and whose right end is at most the j-th distinct right end.
struct SharedGains {
    std::vector<int64_t> lefts, rights, sums;
    explicit SharedGains(std::vector<Stone>& stones)
    {
        for (const Stone& s : stones) {
            lefts.push_back(s.left);
            rights.push_back(s.right);
        }
        for (auto* v : {&lefts, &rights}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
        size_t width = rights.size();
        sums.assign((lefts.size() + 1) * width, 0);
        for (Stone& s : stones) {
            s.left_rank = size_t(std::lower_bound(lefts.begin(), lefts.end(), s.left) - lefts.begin());
            s.right_rank = size_t(std::lower_bound(rights.begin(), rights.end(), s.right) - rights.begin());
            sums[s.left_rank * width + s.right_rank] += s.gain;
        }
        for (size_t i = lefts.size(); i-- > 0;)
            for (size_t j = 0; j < width; ++j)
                sums[i * width + j] += sums[(i + 1) * width + j] + (j > 0 ? sums[i * width + j - 1] : 0) -
                                       (j > 0 ? sums[(i + 1) * width + j - 1] : 0);
    }
    int64_t between(const Stone& h, const Stone& r) const { return sums[r.left_rank * rights.size() + h.right_rank]; }
};

// The best value of a chain: stones of strictly increasing centre, none
// within another, each taking the gains within it that the one before did
// not take, less its join cost.
int64_t optimum(std::vector<Stone>& stones)
{
    size_t n = stones.size();
    std::vector<int64_t> inside(n, 0), best(n);
    for (size_t b = 0; b < n; ++b)
        for (size_t d = 0; d < n; ++d)
            if (lies_within(stones[d], stones[b]))
                inside[b] += 4 * stones[d].gain;
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return stones[a].right < stones[b].right; });
    SharedGains shared(stones);
    int64_t result = 0;
    for (size_t k = 0; k < n; ++k) {
        const Stone& r = stones[order[k]];
        int64_t value = inside[order[k]] - join_cost(nullptr, r);
        for (size_t q = 0; q < k; ++q) {
            const Stone& h = stones[order[q]];
            if (h.centre < r.centre && !lies_within(h, r) && !lies_within(r, h))
                value = std::max(value, best[order[q]] + inside[order[k]] - 4 * shared.between(h, r) - join_cost(&h, r));
        }
        best[order[k]] = value;
        result = std::max(result, value);
    }
    return result;
}

// read_listed_number: the task's reading takes a number due after the last
// one, where only blanks are left, as 0; at the very end of the file, right
// after a digit, it is a fault of the output's format.
int read_listed_number()
{
    if (!ouf.eof() && ouf.seekEof())
        return 0;
    return ouf.readInt();
}

// The listed stones: the count's line is skipped after the count, then the
// numbers come in any layout.
std::vector<bool> read_listed(size_t n)
{
    int count = ouf.readInt();
    ouf.nextLine();
    std::vector<bool> listed(n, false);
    for (int i = 0; i < count; ++i) {
        int k = read_listed_number();
        if (k < 1 || size_t(k) > n)
            quitf(_wa, "stone number %d is out of range [1..%zu]", k, n);
        if (listed[size_t(k - 1)])
            quitf(_wa, "stone number %d is listed twice", k);
        listed[size_t(k - 1)] = true;
    }
    return listed;
}

// Every listed stone's gain, less the join costs of the listed stones that
// lie within no other listed one (one of equal intervals), by centre.
int64_t answer_value(const std::vector<Stone>& stones, const std::vector<bool>& listed)
{
    int64_t value = 0;
    std::vector<size_t> charged;
    for (size_t i = 0; i < stones.size(); ++i) {
        if (!listed[i])
            continue;
        value += 4 * stones[i].gain;
        bool covered = false;
        for (size_t j = 0; j < stones.size() && !covered; ++j)
            covered = j != i && listed[j] && lies_within(stones[i], stones[j]) &&
                      (!lies_within(stones[j], stones[i]) || j < i);
        if (!covered)
            charged.push_back(i);
    }
    std::sort(charged.begin(), charged.end(), [&](size_t a, size_t b) { return stones[a].centre < stones[b].centre; });
    const Stone* previous = nullptr;
    for (size_t i : charged) {
        value -= join_cost(previous, stones[i]);
        previous = &stones[i];
    }
    return value;
}

// The task reads nothing after the answer's last record; testlib would call
// anything left there a fault, so the peer passes over it.
void skip_rest()
{
    while (!ouf.seekEof())
        ouf.readToken();
}

}  // namespace

int main(int argc, char* argv[])
{
    registerTestlibCmd(argc, argv);
    std::vector<Stone> stones = read_stones();
    int64_t best = optimum(stones);
    int64_t value = answer_value(stones, read_listed(stones.size()));
    if (value != best)
        quitf(_wa, "the best value is %.2f, the listed stones give %.2f", double(best) / 4, double(value) / 4);
    skip_rest();
    quitf(_ok, "the best value %.2f", double(best) / 4);
}
