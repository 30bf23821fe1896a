#include "segments.h"

bool ranges_overlap(int16_t a1, int16_t a2, int16_t b1, int16_t b2)
{
    int16_t lo_a = min16(a1, a2), hi_a = max16(a1, a2);
    int16_t lo_b = min16(b1, b2), hi_b = max16(b1, b2);
    if (hi_b < lo_a)
        return false;
    return !(hi_a < lo_b);
}

bool segments_touch(const Segment& s, const Segment& t)
{
    // The box tests settle the collinear and zero-length cases, where all
    // four orientations are 0.
    if (!ranges_overlap(s.x1, s.x2, t.x1, t.x2))
        return false;
    if (!ranges_overlap(s.y1, s.y2, t.y1, t.y2))
        return false;
    return ends_straddle(s, t);
}
