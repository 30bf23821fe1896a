// Hulls: for each run of SegmentBoxes::hull_span positions, the corners of
// the convex hull of its segments' endpoints, so that a scan can pass over a
// run that lies wholly on one side of a probe's line.
//
// Contracts:
// - Every endpoint of a run's segments lies in the convex hull of the run's
//   corners (the corners are the hull's vertices, in order).
// - Exact for every 16-bit coordinate: the cross products are 64-bit.
#pragma once
#include "segments.h"

// find_hull fills the corners of run h from the segments placed in it
// (positions below n).
void find_hull(SegmentBoxes& boxes, int h, int n);

// ProbeLine: the line through a segment, as orientation() sees it.
struct ProbeLine {
    int64_t x1, y1, dx, dy;
};

inline ProbeLine line_of(const Segment& s) { return {s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1}; }

// beside: whether every corner of run h, and so every endpoint of its
// segments, lies strictly on one side of the line. Then every segment of
// the run has both ends strictly on one side, and the touch test rejects
// its pair with the probe. A zero-length probe has no sides, and a run
// whose hull is not found (0 corners, or -1 when no longer used) no
// corners: false.
inline bool beside(const SegmentBoxes& b, int h, const ProbeLine& line)
{
    const int count = b.corners[h];
    if (count <= 0)
        return false;
    auto side = [&](int k) {
        return line.dx * (b.corner_y[h][k] - line.y1) - line.dy * (b.corner_x[h][k] - line.x1);
    };
    const int64_t first = side(0);
    if (first == 0)
        return false;
    for (int k = 1; k < count; ++k) {
        const int64_t next = side(k);
        if (next == 0 || (next > 0) != (first > 0))
            return false;
    }
    return true;
}
