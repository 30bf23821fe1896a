// stones_generate SHAPE SEED N > INPUT: one test input of the stones task,
// the same bytes for the same arguments on every machine (mt19937's output
// is fixed by the language; the mapping to ranges is our own).
//
// Every shape keeps within the input validator's limits by construction:
// radius 0..46340, both ends and the point left of the smallest end in the
// signed 32-bit range, the positive and the negative gains each adding up
// within it, and no stone's inner gains less its radius squared below it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "generator_main.h"

namespace {

struct Stone {
    int64_t centre, radius, gain;
};

using Shape = std::function<std::vector<Stone>(Draw&, int)>;

// mixed: fresh stones and stones copied from or placed on earlier ones, so
// that nesting, equal intervals, shared ends and touching are common.
std::vector<Stone> mixed(Draw& d, int n, int64_t span, int64_t max_radius, int64_t max_gain)
{
    std::vector<Stone> out;
    for (int i = 0; i < n; ++i) {
        Stone s{d(-span, span), d(0, max_radius), d(-max_gain / 3, max_gain)};
        if (i > 0 && d(0, 3) == 0) {
            const Stone& e = out[static_cast<size_t>(d(0, i - 1))];
            switch (d(0, 3)) {
            case 0: s.centre = e.centre, s.radius = e.radius; break;          // same interval
            case 1: s.centre = e.centre + e.radius + s.radius; break;         // touches its right end
            case 2: s.centre = e.centre - e.radius + s.radius; break;         // same left end
            case 3: s.radius = std::min(s.radius, e.radius), s.centre = e.centre; break;  // within it
            }
        }
        out.push_back(s);
    }
    return out;
}

// chain: overlapping stones along the line, each holding small stones, so
// that the best answer is long and the shared gains matter.
std::vector<Stone> chain(Draw& d, int n)
{
    std::vector<Stone> out;
    int64_t at = -1000000;
    while (static_cast<int>(out.size()) < n) {
        Stone big{at, d(20, 60), d(0, 40)};
        out.push_back(big);
        for (int k = d(0, 3); k > 0 && static_cast<int>(out.size()) < n; --k)
            out.push_back({big.centre + d(-big.radius, big.radius), 0, d(-5, 900)});
        at += big.radius + d(-15, 30);
    }
    return out;
}

// nested: stones inside stones inside stones, each ring worth a little.
std::vector<Stone> nested(Draw& d, int n)
{
    std::vector<Stone> out;
    for (int i = 0; i < n; ++i) {
        int64_t r = n - i;
        out.push_back({d(-2, 2), r, d(-(r / 2), r + 50)});
    }
    return out;
}

// touching: equal stones end to end, and some that only touch.
std::vector<Stone> touching(Draw& d, int n)
{
    std::vector<Stone> out;
    int64_t left = -5000;
    for (int i = 0; i < n; ++i) {
        int64_t r = d(1, 6);
        out.push_back({left + r, r, d(r * r - 5, r * r + 20)});
        left += 2 * r - (d(0, 2) == 0 ? 1 : 0);  // mostly touching, now and then overlapping by one
    }
    return out;
}

// equal: few distinct intervals, each many times over.
std::vector<Stone> equal(Draw& d, int n)
{
    std::vector<Stone> out, kinds = mixed(d, 5, 20, 8, 60);
    for (int i = 0; i < n; ++i) {
        Stone s = kinds[static_cast<size_t>(d(0, 4))];
        s.gain = d(-20, 60);
        out.push_back(s);
    }
    return out;
}

// shared: pairs of overlapping stones worth nothing alone but for a rich
// point within both. The point is paid for once, so joining the pair costs
// more than it brings; a search that counts it twice joins them.
std::vector<Stone> shared(Draw& d, int n)
{
    std::vector<Stone> out;
    for (int64_t at = -300000; static_cast<int>(out.size()) < n; at += 100) {
        int64_t r = d(2, 4), gain = d(50, 150);
        out.push_back({at, r, 0});
        if (static_cast<int>(out.size()) < n)
            out.push_back({at + 2 * r - 1, r, d(0, 1)});
        if (static_cast<int>(out.size()) < n)
            out.push_back({at + r, 0, gain});
    }
    return out;
}

// apart: stones left to right with gaps between them, no two sharing a
// point; each worth about its radius squared, so some pay and some do not.
std::vector<Stone> apart(Draw& d, int n)
{
    std::vector<Stone> out;
    int64_t left = -400000;
    for (int i = 0; i < n; ++i) {
        int64_t r = d(0, 90);
        out.push_back({left + r, r, r * r + d(-40, 40)});
        left += 2 * r + d(1, 300);
    }
    d.shuffle(out);
    return out;
}

// limits: ends at both edges of the 32-bit range, the largest radius, and
// gains adding up to exactly the largest and the smallest sums allowed.
std::vector<Stone> limits(Draw& d, int n)
{
    const int64_t max = INT32_MAX, min = INT32_MIN, r = 46340;
    std::vector<Stone> out{{max - r, r, 0}, {min + 1 + r, r, 0}, {0, 0, min}};
    int64_t positive = 0;
    for (int i = 3; i < n - 1; ++i) {
        // Away from the point at 0, whose gain is the smallest sum allowed.
        Stone s{d(1000000, 1000000000) * (d(0, 1) ? 1 : -1), d(0, r), d(0, 2000000)};
        if (d(0, 2) == 0)
            s.centre = out[0].centre - d(0, r), s.radius = std::min(s.radius, max - s.centre);
        positive += s.gain;
        out.push_back(s);
    }
    if (n > 3)
        out.push_back({max - r + d(-r, 0), 0, max - positive});
    out.resize(static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(out.size()))));
    return out;
}

// fill: small stones apart, from 10^9 on, up to N stones, the last one
// taking the positive gains up to the largest sum allowed; shuffled.
void fill(Draw& d, std::vector<Stone>& out, int n)
{
    int64_t positive = 0;
    for (const Stone& s : out)
        positive += std::max<int64_t>(s.gain, 0);
    for (int64_t at = 1000000000; static_cast<int>(out.size()) + 1 < n; at += 100) {
        int64_t r = d(0, 20);
        out.push_back({at, r, r * r + d(-30, 30) * (r > 5)});
        positive += out.back().gain;
    }
    if (static_cast<int>(out.size()) < n)
        out.push_back({1500000000, 0, INT32_MAX - positive});
    out.resize(static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(out.size()))));
    d.shuffle(out);
}

// overlap: pairs of big stones overlapping by more than 46340, so that the
// overlap's square needs more than 32 bits and the quarter values near 2^33
// more than a float's 24 bits: in one pair the join pays by a quarter's few
// units only through the discount d^2/4, in the other it loses by as few.
// The pairs reach the range's edges; small stones apart fill the rest, with
// the largest radius, the smallest gain sum and the largest one reached.
std::vector<Stone> overlap(Draw& d, int n)
{
    const int64_t max = INT32_MAX;
    auto pair = [&](std::vector<Stone>& out, int64_t left, int64_t r, int64_t overlap, int64_t edge) {
        int64_t cost = r * r - overlap * overlap / 4;  // overlap is even: whole
        out.push_back({left + r, r, r * r});
        out.push_back({left + 2 * r - overlap + r, r, cost + edge});
    };
    std::vector<Stone> out;
    pair(out, -max, 30000, 59000 + 2 * d(0, 100), 5);  // joins by 5
    int64_t lose = 47000 + 2 * d(0, 100);
    pair(out, max - 4 * 24000 + lose, 24000, lose, -5);  // loses by 5
    out.push_back({0, 46340, 0});
    out.push_back({1000000, 0, INT32_MIN});
    fill(d, out, n);
    return out;
}

// far: stones apart at both edges of the range, whose values in quarters
// wrap 32 bits in a sum and lose their last units in a float: one is worth
// a single unit more than its radius squared near 2^30, two of radius 0 are
// worth 5*10^8 each, and one takes the smallest sum allowed.
std::vector<Stone> far(Draw& d, int n)
{
    const int64_t max = INT32_MAX, min = INT32_MIN, r = 46340;
    std::vector<Stone> out{{min + 1 + r, r, 0}, {max - r, r, 0}, {0, 30000, 900000001}, {-100000, 0, min},
                           {100000, 0, 500000000}, {200000, 0, 500000000}};
    fill(d, out, n);
    return out;
}

const std::map<std::string, Shape> shapes = {
    {"random", [](Draw& d, int n) { return mixed(d, n, 40, 6, 30); }},
    {"wide", [](Draw& d, int n) { return mixed(d, n, 100000000, 10000, 1000000); }},
    {"chain", chain},
    {"nested", nested},
    {"touching", touching},
    {"equal", equal},
    {"limits", limits},
    {"shared", shared},
    {"apart", apart},
    {"overlap", overlap},
    {"far", far},
};

}  // namespace

int main(int argc, char** argv)
{
    return generator_main(argc, argv, "stones_generate", shapes, [](const Stone& s) {
        return std::to_string(s.centre) + " " + std::to_string(s.radius) + " " + std::to_string(s.gain);
    });
}
