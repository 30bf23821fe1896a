// Mistake: a term counted twice: the right chain search, but a stone lying
// within two neighbouring chain stones is paid for twice, because the gain
// the two share is never taken off when one follows the other. apart and
// unnested have no stone within two others.
// Passes: apart, unnested.
// Verdicts: WA.
// Score: 45.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

struct Stone {
    int64_t centre, radius, gain;
    int64_t left() const { return centre - radius; }
    int64_t right() const { return centre + radius; }
};

bool within(const Stone& a, const Stone& b) { return b.left() <= a.left() && a.right() <= b.right(); }

int main()
{
    int n;
    std::cin >> n;
    std::vector<Stone> s(static_cast<size_t>(n));
    for (Stone& x : s)
        std::cin >> x.centre >> x.radius >> x.gain;
    std::vector<size_t> order(s.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s[a].right() < s[b].right(); });
    std::vector<double> inside(s.size(), 0), best(s.size());
    std::vector<long> before(s.size(), -1);
    for (size_t b = 0; b < s.size(); ++b) {
        for (const Stone& d : s)
            if (within(d, s[b]))
                inside[b] += static_cast<double>(d.gain);
        best[b] = inside[b] - static_cast<double>(s[b].radius * s[b].radius);
    }
    for (size_t h : order)
        for (size_t r = 0; r < s.size(); ++r) {
            if (!(s[h].centre < s[r].centre) || within(s[h], s[r]) || within(s[r], s[h]))
                continue;
            double cost = static_cast<double>(s[r].radius * s[r].radius);
            if (s[r].left() < s[h].right()) {
                double d = static_cast<double>(s[h].right() - s[r].left());
                cost -= d * d / 4;
            }
            double offer = best[h] + inside[r] - cost;
            if (offer > best[r])
                best[r] = offer, before[r] = static_cast<long>(h);
        }
    long last = -1;
    double top = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (best[i] > top)
            top = best[i], last = static_cast<long>(i);
    std::vector<size_t> chain;
    for (long r = last; r >= 0; r = before[static_cast<size_t>(r)])
        chain.push_back(static_cast<size_t>(r));
    std::vector<size_t> listed;
    for (size_t e = 0; e < s.size(); ++e)
        if (std::any_of(chain.begin(), chain.end(), [&](size_t k) { return within(s[e], s[k]); }))
            listed.push_back(e + 1);
    std::cout << listed.size() << "\n";
    for (size_t k = 0; k < listed.size(); ++k)
        std::cout << listed[k] << (k + 1 < listed.size() ? " " : "\n");
}
