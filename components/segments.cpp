#include "segments.h"

namespace {

int16_t min16(int16_t a, int16_t b) { return a < b ? a : b; }
int16_t max16(int16_t a, int16_t b) { return a < b ? b : a; }

}  // namespace

bool ranges_overlap(int16_t a1, int16_t a2, int16_t b1, int16_t b2)
{
    int16_t lo_a = min16(a1, a2), hi_a = max16(a1, a2);
    int16_t lo_b = min16(b1, b2), hi_b = max16(b1, b2);
    if (hi_b < lo_a)
        return false;
    return !(hi_a < lo_b);
}

int16_t orientation(const Segment& s, int16_t px, int16_t py)
{
    // Each difference of two 16-bit values fits 17 bits and each product 34,
    // so the cross product is exact in 64 bits; a 32-bit one would wrap
    // beyond +-16383 and turn the sign.
    int64_t dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    int64_t ex = px - s.x1, ey = py - s.y1;
    int64_t cross = dx * ey - dy * ex;
    return static_cast<int16_t>((cross > 0) - (cross < 0));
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

bool ends_straddle(const Segment& s, const Segment& t)
{
    if (orientation(s, t.x1, t.y1) * orientation(s, t.x2, t.y2) > 0)
        return false;
    return orientation(t, s.x1, s.y1) * orientation(t, s.x2, s.y2) <= 0;
}
