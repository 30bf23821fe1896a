// Mistake: right, but labels spread one contact per pass over all pairs: N^2 steps
// times the longest path, some seconds for a chain of 1000 segments, which
// every subtask allows.
// Passes: none.
// Verdicts: TLE.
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

// (x, y), on the line of s, lies within s's box.
bool on(const Segment& s, int64_t x, int64_t y)
{
    return overlap(s.x1, s.x2, x, x) && overlap(s.y1, s.y2, y, y);
}

// The textbook test: the four turns first, then the cases on one line.
bool touch(const Segment& a, const Segment& b)
{
    int d1 = side(a, b.x1, b.y1), d2 = side(a, b.x2, b.y2), d3 = side(b, a.x1, a.y1), d4 = side(b, a.x2, a.y2);
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && on(a, b.x1, b.y1)) || (d2 == 0 && on(a, b.x2, b.y2)) || (d3 == 0 && on(b, a.x1, a.y1)) ||
           (d4 == 0 && on(b, a.x2, a.y2));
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
    // Each pass gives every segment the least label of the segments it touches, from the labels
    // of the pass before, until none changes: as many passes as the longest path of contacts.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> next = up;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (touch(s[i], s[j]) && up[j] < next[i])
                    next[i] = up[j], changed = true;
        up = next;
    }
    std::vector<int> roots;
    for (int i = 0; i < n; ++i)
        if (find(up, i) == i)
            roots.push_back(i);
    std::cout << roots.size() << "\n";
    for (int r : roots)
        std::cout << s[r].x1 << " " << s[r].y1 << "\n";
}
