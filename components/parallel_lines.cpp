// Parallel segments on distinct lines, where every pair of boxes may meet
// (a bundle of diagonals) and the scan would test every pair by its lines,
// are told apart at once: a segment with direction d lies on the line of
// points p with cross(d, p) = k, one k for each line, so the segments are
// apart exactly when their k all differ. Every product is of two 17-bit
// differences or of one with a 16-bit coordinate, exact in 64 bits.
#include "parallel_lines.h"

#include <algorithm>

bool on_distinct_parallel_lines(const SegmentTable& table)
{
    const int n = table.segment_count;
    if (n < 2)
        return false;
    const Segment& first = table.segments[1];
    const int64_t dx = first.x2 - first.x1, dy = first.y2 - first.y1;
    if (dx == 0 && dy == 0)
        return false;
    int64_t line[max_segments];
    for (int i = 1; i <= n; ++i) {
        const Segment& s = table.segments[i];
        // One direction: a zero-length segment fails here too.
        if (dx * (s.y2 - s.y1) - dy * (s.x2 - s.x1) != 0 || (s.x1 == s.x2 && s.y1 == s.y2))
            return false;
        line[i - 1] = dx * s.y1 - dy * s.x1;
    }
    std::sort(line, line + n);
    return std::adjacent_find(line, line + n) == line + n;
}
