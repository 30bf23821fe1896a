// Random segments as the numbering and solver tests draw them: endpoints
// within ±range, cut to 16 bits as the checker reads them, and now and then a
// zero-length segment.
#pragma once
#include <random>

#include "segments.h"

inline Segment random_segment(std::mt19937& rng, int range)
{
    std::uniform_int_distribution<int> coord(-range, range);
    Segment s{low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), low_16(coord(rng)), 0};
    if (rng() % 8 == 0)  // zero-length segments are common enough to matter
        s.x2 = s.x1, s.y2 = s.y1;
    return s;
}
