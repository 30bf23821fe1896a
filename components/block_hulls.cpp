// The hull of each run by the monotone chain: the endpoints sorted by x
// and then y, a lower and an upper chain that drop every point not turning
// left. Points on a chain's straight stretch are dropped too; they lie on
// the hull between two kept corners, so the hull stays the same.
#include "block_hulls.h"

#include <algorithm>

namespace {

struct Point {
    int16_t x, y;
};

int64_t turn(Point a, Point b, Point c)
{
    return int64_t{b.x - a.x} * (c.y - a.y) - int64_t{b.y - a.y} * (c.x - a.x);
}

constexpr int span = SegmentBoxes::hull_span;

// sorted_ends: the endpoints of run h's segments, by x, then y.
int sorted_ends(const SegmentBoxes& b, int h, int n, Point (&ends)[2 * span])
{
    // Sorted as plain numbers: x and y, offset to unsigned, one above the other.
    uint32_t keys[2 * span];
    int count = 0;
    for (int p = h * span; p < std::min((h + 1) * span, n); ++p) {
        keys[count++] = static_cast<uint32_t>(b.x1[p] - INT16_MIN) << 16 | static_cast<uint32_t>(b.y1[p] - INT16_MIN);
        keys[count++] = static_cast<uint32_t>(b.x2[p] - INT16_MIN) << 16 | static_cast<uint32_t>(b.y2[p] - INT16_MIN);
    }
    std::sort(keys, keys + count);
    for (int k = 0; k < count; ++k)
        ends[k] = {static_cast<int16_t>(static_cast<int>(keys[k] >> 16) + INT16_MIN),
                   static_cast<int16_t>(static_cast<int>(keys[k] & 0xFFFF) + INT16_MIN)};
    return count;
}

}  // namespace

void find_hull(SegmentBoxes& b, int h, int placed)
{
    Point ends[2 * span], hull[4 * span];
    const int n = sorted_ends(b, h, placed, ends);
    int k = 0;
    for (int i = 0; i < n; ++i) {  // lower chain, left to right
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], ends[i]) <= 0)
            --k;
        hull[k++] = ends[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {  // upper chain, right to left
        while (k >= lower && turn(hull[k - 2], hull[k - 1], ends[i]) <= 0)
            --k;
        hull[k++] = ends[i];
    }
    // The last point closes the loop on the first; a lone point stays.
    const int corners = std::max(k - 1, 1);
    b.corners[h] = static_cast<int16_t>(corners);
    for (int c = 0; c < corners; ++c)
        b.corner_x[h][c] = hull[c].x, b.corner_y[h][c] = hull[c].y;
}

