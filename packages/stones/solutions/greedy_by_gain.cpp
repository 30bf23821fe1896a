// Mistake: a greedy: stones taken in order of falling gain, each kept when
// it fits the chain so far (no nesting, no shared centre) and its gain pays
// for its radius squared; listed with every stone within them. It never
// weighs a join or a stone's inner gains, which only apart, with no shared
// point, can do without.
// Passes: apart.
// Verdicts: WA.
// Score: 20.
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
    std::vector<size_t> order(s.size()), kept;
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return s[a].gain > s[b].gain; });
    for (size_t i : order) {
        if (s[i].gain <= s[i].radius * s[i].radius)
            continue;
        bool fits = std::all_of(kept.begin(), kept.end(), [&](size_t k) {
            return s[k].centre != s[i].centre && !within(s[k], s[i]) && !within(s[i], s[k]);
        });
        if (fits)
            kept.push_back(i);
    }
    std::vector<size_t> listed;
    for (size_t e = 0; e < s.size(); ++e)
        if (std::any_of(kept.begin(), kept.end(), [&](size_t k) { return within(s[e], s[k]); }))
            listed.push_back(e + 1);
    std::cout << listed.size() << "\n";
    for (size_t k = 0; k < listed.size(); ++k)
        std::cout << listed[k] << (k + 1 < listed.size() ? " " : "\n");
}
