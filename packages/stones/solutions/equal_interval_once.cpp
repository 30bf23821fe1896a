// Mistake: stones with the same interval as a chain stone are taken as the same
// stone: their gains are dropped and they are not listed. apart and
// unnested have no two stones with one interval.
// Passes: apart, unnested.
// Verdicts: WA.
// Score: 45.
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

// Inner gains of any interval in O(log N): sums over the ranks of the ends.
struct Inner {
    std::vector<i64> lefts, rights, sum;
    size_t width = 0;
    explicit Inner(const std::vector<Stone>& s)
    {
        for (const Stone& x : s)
            lefts.push_back(x.left()), rights.push_back(x.right());
        std::sort(lefts.begin(), lefts.end());
        std::sort(rights.begin(), rights.end());
        width = rights.size() + 1;
        sum.assign((lefts.size() + 1) * width, 0);
        for (const Stone& x : s)
            at(rank(lefts, x.left()), rank(rights, x.right()) + 1) += x.g;
        for (size_t a = lefts.size() + 1; a-- > 0;)
            for (size_t b = 0; b < width; ++b)
                at(a, b) += (a < lefts.size() ? at(a + 1, b) : 0) + (b > 0 ? at(a, b - 1) : 0) -
                            (a < lefts.size() && b > 0 ? at(a + 1, b - 1) : 0);
    }
    static size_t rank(const std::vector<i64>& v, i64 x) { return size_t(std::lower_bound(v.begin(), v.end(), x) - v.begin()); }
    i64& at(size_t a, size_t b) { return sum[a * width + b]; }
    // The gains of the stones whose interval lies in [lo, hi].
    i64 operator()(i64 lo, i64 hi)
    {
        size_t b = size_t(std::upper_bound(rights.begin(), rights.end(), hi) - rights.begin());
        return at(rank(lefts, lo), b);
    }
};

int main()
{
    int n;
    std::cin >> n;
    std::vector<Stone> s(static_cast<size_t>(n));
    for (Stone& x : s)
        std::cin >> x.c >> x.r >> x.g;
    Inner inner(s);
    // The gains of the other stones with the same interval, left out.
    std::vector<i64> same(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = 0; j < s.size(); ++j)
            if (i != j && s[i].left() == s[j].left() && s[i].right() == s[j].right())
                same[i] += s[j].g;
    std::vector<size_t> order(s.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s[a].c < s[b].c; });
    // Values in quarters, so that d^2/4 stays whole.
    std::vector<i64> best(s.size());
    std::vector<size_t> from(s.size(), SIZE_MAX);
    size_t top = SIZE_MAX;
    for (size_t k = 0; k < order.size(); ++k) {
        const Stone& t = s[order[k]];
        i64 alone = 4 * (inner(t.left(), t.right()) - same[order[k]]) - 4 * t.r * t.r;
        best[k] = alone;
        for (size_t j = 0; j < k; ++j) {
            const Stone& p = s[order[j]];
            if (!(p.left() < t.left() && p.right() < t.right()))
                continue;
            i64 d = std::max<i64>(0, p.right() - t.left());
            i64 v = best[j] + alone - 4 * inner(t.left(), p.right()) + d * d;
            if (v > best[k])
                best[k] = v, from[k] = j;
        }
        if (best[k] > 0 && (top == SIZE_MAX || best[k] > best[top]))
            top = k;
    }
    std::vector<size_t> chain;
    for (size_t k = top; k != SIZE_MAX; k = from[k])
        chain.push_back(order[k]);
    std::vector<size_t> listed;
    for (size_t e = 0; e < s.size(); ++e)
        if (std::any_of(chain.begin(), chain.end(), [&](size_t c) { return e == c || (within(s[e], s[c]) && !within(s[c], s[e])); }))
            listed.push_back(e + 1);
    std::cout << listed.size() << "\n";
    for (size_t k = 0; k < listed.size(); ++k)
        std::cout << listed[k] << (k + 1 < listed.size() ? " " : "\n");
}
