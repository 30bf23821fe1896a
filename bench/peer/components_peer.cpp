// components_peer INPUT OUTPUT ANSWER: the components task's checker as a
// jury would write it with testlib, for the benchmark to set beside the
// kit's: it reads both files with inf and ouf, tests every pair of segments
// and joins the touching ones in a union-find, then takes the answer's
// points through a map of the endpoints.
#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

#include "testlib.h"

namespace {

struct Segment {
    int32_t x1, y1, x2, y2;
};

bool ranges_overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    return std::max(a1, a2) >= std::min(b1, b2) && std::max(b1, b2) >= std::min(a1, a2);
}

// Exact in 64 bits: a 32-bit product would wrap on coordinates more than
// 32767 apart and turn the sign.
int orientation(const Segment& s, int64_t px, int64_t py)
{
    int64_t cross = int64_t(s.x2 - s.x1) * (py - s.y1) - int64_t(s.y2 - s.y1) * (px - s.x1);
    return (cross > 0) - (cross < 0);
}

bool segments_touch(const Segment& s, const Segment& t)
{
    if (!ranges_overlap(s.x1, s.x2, t.x1, t.x2) || !ranges_overlap(s.y1, s.y2, t.y1, t.y2))
        return false;
    return orientation(s, t.x1, t.y1) * orientation(s, t.x2, t.y2) <= 0 &&
           orientation(t, s.x1, s.y1) * orientation(t, s.x2, s.y2) <= 0;
}

struct Components {
    std::vector<int> parent;
    explicit Components(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int i) { return parent[size_t(i)] == i ? i : parent[size_t(i)] = find(parent[size_t(i)]); }
};

// The answer's numbers are kept as their low 16 bits, as the task says.
int read_16_bits() { return int16_t(ouf.readInt()); }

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
    int n = inf.readInt(0, 1000, "n");
    std::vector<Segment> segments(static_cast<size_t>(n));
    for (Segment& s : segments) {
        s.x1 = inf.readInt(-32768, 32767, "x1");
        s.y1 = inf.readInt(-32768, 32767, "y1");
        s.x2 = inf.readInt(-32768, 32767, "x2");
        s.y2 = inf.readInt(-32768, 32767, "y2");
    }
    Components components(static_cast<size_t>(n));
    int count = n;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (components.find(i) != components.find(j) && segments_touch(segments[size_t(i)], segments[size_t(j)])) {
                components.parent[size_t(components.find(i))] = components.find(j);
                --count;
            }
    std::map<std::pair<int, int>, int> endpoint;
    for (int i = 0; i < n; ++i) {
        const Segment& s = segments[size_t(i)];
        endpoint[{s.x1, s.y1}] = components.find(i);
        endpoint[{s.x2, s.y2}] = components.find(i);
    }
    int k = read_16_bits();
    ouf.nextLine();
    if (k != count)
        quitf(_wa, "wrong number of components %d, expected %d", k, count);
    std::vector<bool> named(size_t(n), false);
    for (int p = 0; p < k; ++p) {
        int x = read_16_bits(), y = read_16_bits();
        ouf.nextLine();
        auto found = endpoint.find({x, y});
        if (found == endpoint.end())
            quitf(_wa, "point %d, %d is no endpoint of any segment", x, y);
        if (named[size_t(found->second)])
            quitf(_wa, "point %d, %d names a component named before", x, y);
        named[size_t(found->second)] = true;
    }
    skip_rest();
    quitf(_ok, "%d components", count);
}
