// Mistake: each component named by the middle of a segment, a point on it but no
// endpoint, which names nothing.
// Passes: none.
// Verdicts: WA.
// Score: 0.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <vector>

struct Segment {
    int64_t x1, y1, x2, y2;
};

int side(const Segment& s, int64_t x, int64_t y)
{
    int64_t c = (s.x2 - s.x1) * (y - s.y1) - (s.y2 - s.y1) * (x - s.x1);
    return (c > 0) - (c < 0);
}

bool overlap(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
{
    return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
}

bool touch(const Segment& a, const Segment& b)
{
    return overlap(a.x1, a.x2, b.x1, b.x2) && overlap(a.y1, a.y2, b.y1, b.y2) &&
           side(a, b.x1, b.y1) * side(a, b.x2, b.y2) <= 0 && side(b, a.x1, a.y1) * side(b, a.x2, a.y2) <= 0;
}

int find(std::vector<int>& up, int i) { return up[i] == i ? i : up[i] = find(up, up[i]); }

int main()
{
    int n;
    std::cin >> n;
    std::vector<Segment> s(static_cast<size_t>(n));
    for (Segment& x : s)
        std::cin >> x.x1 >> x.y1 >> x.x2 >> x.y2;
    std::vector<int> up(s.size());
    for (int i = 0; i < n; ++i)
        up[i] = i;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (touch(s[i], s[j]))
                up[find(up, i)] = find(up, j);
    std::vector<int> roots;
    for (int i = 0; i < n; ++i)
        if (find(up, i) == i)
            roots.push_back(i);
    std::cout << roots.size() << "\n";
    for (int r : roots)
        std::cout << (s[r].x1 + s[r].x2) / 2 << " " << (s[r].y1 + s[r].y2) / 2 << "\n";
}
