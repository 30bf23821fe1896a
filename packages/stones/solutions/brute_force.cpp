// Mistake: none in what it computes: every subset of the stones is tried as
// a chain, valued straight from the statement. But there are 2^N subsets:
// right within the time limit for N <= 12 (small), far over it for the 40
// and 1000 stones of every other subtask.
// Passes: small.
// Verdicts: TLE.
// Score: 20.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

using i64 = int64_t;

struct Stone {
    i64 c, r, g;
    i64 left() const { return c - r; }
    i64 right() const { return c + r; }
};

bool within(const Stone& a, const Stone& b) { return b.left() <= a.left() && a.right() <= b.right(); }

// The value of a chain in quarters, or false when the stones are no chain.
bool value(const std::vector<Stone>& s, const std::vector<size_t>& chain, i64& out)
{
    for (size_t a = 0; a + 1 < chain.size(); ++a)
        if (!(s[chain[a]].c < s[chain[a + 1]].c))
            return false;
    for (size_t a : chain)
        for (size_t b : chain)
            if (a != b && within(s[a], s[b]))
                return false;
    out = 0;
    for (const Stone& e : s)
        if (std::any_of(chain.begin(), chain.end(), [&](size_t c) { return within(e, s[c]); }))
            out += 4 * e.g;
    for (size_t a = 0; a < chain.size(); ++a) {
        const Stone& t = s[chain[a]];
        out -= 4 * t.r * t.r;
        if (a > 0 && t.left() < s[chain[a - 1]].right()) {
            i64 d = s[chain[a - 1]].right() - t.left();
            out += d * d;
        }
    }
    return true;
}

int main()
{
    int n;
    std::cin >> n;
    std::vector<Stone> s(static_cast<size_t>(n));
    for (Stone& x : s)
        std::cin >> x.c >> x.r >> x.g;
    std::vector<size_t> order(s.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s[a].c < s[b].c; });
    i64 best = 0;
    std::vector<size_t> best_chain, chain;
    // Every subset, by taking or leaving each stone in turn.
    auto search = [&](auto&& self, size_t k) -> void {
        if (k == order.size()) {
            i64 v = 0;
            if (!chain.empty() && value(s, chain, v) && v > best)
                best = v, best_chain = chain;
            return;
        }
        self(self, k + 1);
        chain.push_back(order[k]);
        self(self, k + 1);
        chain.pop_back();
    };
    search(search, 0);
    std::vector<size_t> listed;
    for (size_t e = 0; e < s.size(); ++e)
        if (std::any_of(best_chain.begin(), best_chain.end(), [&](size_t c) { return within(s[e], s[c]); }))
            listed.push_back(e + 1);
    std::cout << listed.size() << "\n";
    for (size_t k = 0; k < listed.size(); ++k)
        std::cout << listed[k] << (k + 1 < listed.size() ? " " : "\n");
}
