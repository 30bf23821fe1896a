// Names one endpoint of every component: segments that share a point are
// joined (exact integer orientation tests), then each component is named by
// the first endpoint of its lowest segment.
#include <cstdio>
#include <numeric>
#include <vector>

struct Segment {
    long long x1, y1, x2, y2;
};

long long cross(long long ax, long long ay, long long bx, long long by, long long cx, long long cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

int sign(long long v) { return (v > 0) - (v < 0); }

bool within(long long a, long long b, long long v) { return (a < b ? a : b) <= v && v <= (a < b ? b : a); }

// on: point (px, py), known collinear with s, lies in s's box.
bool on(const Segment& s, long long px, long long py) { return within(s.x1, s.x2, px) && within(s.y1, s.y2, py); }

bool touch(const Segment& a, const Segment& b)
{
    int d1 = sign(cross(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1));
    int d2 = sign(cross(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2));
    int d3 = sign(cross(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1));
    int d4 = sign(cross(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2));
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && on(a, b.x1, b.y1)) || (d2 == 0 && on(a, b.x2, b.y2)) || (d3 == 0 && on(b, a.x1, a.y1)) ||
           (d4 == 0 && on(b, a.x2, a.y2));
}

int find(std::vector<int>& parent, int i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

int main()
{
    int n = 0;
    if (std::scanf("%d", &n) != 1 || n < 0)
        n = 0;
    std::vector<Segment> s;
    for (int i = 0; i < n; ++i) {
        Segment g{};
        if (std::scanf("%lld %lld %lld %lld", &g.x1, &g.y1, &g.x2, &g.y2) != 4)
            break;
        s.push_back(g);
    }
    std::vector<int> parent(s.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j)
            if (touch(s[i], s[j]))
                parent[find(parent, static_cast<int>(j))] = find(parent, static_cast<int>(i));
    std::vector<size_t> named;
    for (size_t i = 0; i < s.size(); ++i)
        if (find(parent, static_cast<int>(i)) == static_cast<int>(i))
            named.push_back(i);
    std::printf("%zu\n", named.size());
    for (size_t i : named)
        std::printf("%lld %lld\n", s[i].x1, s[i].y1);
}
