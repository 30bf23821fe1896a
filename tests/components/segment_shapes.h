// Random segments as the numbering and solver tests draw them: endpoints
// within ±range, cut to 16 bits as the checker reads them, and now and then a
// zero-length segment; and tables built from a list of segments.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "segments.h"

using Shape = std::vector<Segment>;

// seg: a segment with its coordinates cut to 16 bits, unlabelled.
inline Segment seg(int x1, int y1, int x2, int y2) { return {low_16(x1), low_16(y1), low_16(x2), low_16(y2), 0}; }

inline std::unique_ptr<SegmentTable> table_of(const Shape& shape)
{
    auto table = std::make_unique<SegmentTable>();
    table->segment_count = static_cast<int16_t>(shape.size());
    std::copy(shape.begin(), shape.end(), table->segments + 1);
    return table;
}

inline Segment random_segment(std::mt19937& rng, int range)
{
    std::uniform_int_distribution<int> coord(-range, range);
    Segment s{low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
    if (rng() % 8 == 0)  // zero-length segments are common enough to matter
        s.x2 = s.x1, s.y2 = s.y1;
    return s;
}

// on_line moves t's first end onto the line through s, a few steps from
// s's first end, when that lattice point stays in [lo, lo + span]: contacts
// and near misses, where the orientations decide.
inline void on_line(std::mt19937& rng, const Segment& s, Segment& t, int lo = INT16_MIN, int span = 65535)
{
    int gx = s.x2 - s.x1, gy = s.y2 - s.y1, g = std::gcd(gx, gy);
    if (g == 0)
        return;
    int steps = static_cast<int>(rng() % 5) - 1;
    int64_t x = s.x1 + int64_t{steps} * gx / g, y = s.y1 + int64_t{steps} * gy / g;
    if (x >= lo && x <= lo + span && y >= lo && y <= lo + span)
        t.x1 = low_16(static_cast<int>(x)), t.y1 = low_16(static_cast<int>(y));
}
