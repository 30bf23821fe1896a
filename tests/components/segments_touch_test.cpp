// The touch test, over hand-picked layouts and large coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "segments.h"

namespace {

// Coordinates go through low_16, so a row must keep them within -32768..32767; 40000 would
// silently become -25536 and test another segment.
Segment seg(int x1, int y1, int x2, int y2)
{
    return {low_16(x1), low_16(y1), low_16(x2), low_16(y2), -1};
}

// Swapping the ends keeps the same points but flips the sign of every side taken from the segment.
// The touch test multiplies two such signs, so its answer must stay the same.
Segment reversed(const Segment& s) { return {s.x2, s.y2, s.x1, s.y1, s.component}; }

// wrapped_touch is the touch test with the cross product wrapped to 32
// bits, kept here only to prove that the large rows below need more.
int wrapped_side(const Segment& s, int px, int py)
{
    // The differences reach 65535 and still fit an int; they turn unsigned before multiplying,
    // because unsigned products wrap modulo 2^32 where signed overflow would be undefined.
    uint32_t dx = static_cast<uint32_t>(s.x2 - s.x1), dy = static_cast<uint32_t>(s.y2 - s.y1);
    uint32_t ex = static_cast<uint32_t>(px - s.x1), ey = static_cast<uint32_t>(py - s.y1);
    int32_t cross = static_cast<int32_t>(dx * ey - dy * ex);
    return (cross > 0) - (cross < 0);
}

bool wrapped_touch(const Segment& s, const Segment& t)
{
    // Collinear segments give side 0 everywhere, so the products below would accept them even with
    // a gap. For (0,0)-(2,0) and (3,0)-(5,0) only this x range check says no.
    if (!ranges_overlap(s.x1, s.x2, t.x1, t.x2) || !ranges_overlap(s.y1, s.y2, t.y1, t.y2))
        return false;
    // A product of at most 0 means the two ends lie on opposite sides of the line, or one lies on
    // it. Both directions are needed: (5,0) and (0,5) lie on opposite sides of the line through
    // (0,0)-(2,2), yet both ends of that segment are on one side of the other, so they are apart.
    return wrapped_side(s, t.x1, t.y1) * wrapped_side(s, t.x2, t.y2) <= 0 &&
           wrapped_side(t, s.x1, s.y1) * wrapped_side(t, s.x2, s.y2) <= 0;
}

struct TouchCase {
    // A name beginning with "large" also enters the row in LargeRowsDefeatAWrappedProduct, so its
    // wrapped answer must differ from touch.
    const char* name;
    Segment s, t;
    bool touch;
};

const TouchCase touch_cases[] = {
    // contact at a point
    {"shared endpoint", seg(0, 0, 2, 2), seg(2, 2, 4, 0), true},
    {"endpoint inside a horizontal", seg(0, 0, 4, 0), seg(2, 0, 2, 3), true},
    {"endpoint inside a diagonal", seg(0, 0, 4, 4), seg(2, 2, 5, 0), true},
    {"crossing", seg(0, 0, 4, 4), seg(0, 4, 4, 0), true},
    {"crossing between lattice points", seg(0, 0, 1, 1), seg(0, 1, 1, 0), true},
    {"stopping short of a horizontal", seg(0, 0, 4, 0), seg(2, 1, 2, 3), false},
    {"passing beside a diagonal", seg(0, 0, 4, 4), seg(3, 0, 5, 1), false},
    {"crossing the line beyond its end", seg(0, 0, 2, 2), seg(5, 0, 0, 5), false},

    // collinear
    {"collinear overlap", seg(0, 0, 4, 0), seg(2, 0, 6, 0), true},
    {"collinear containment", seg(0, 0, 6, 0), seg(2, 0, 3, 0), true},
    {"collinear diagonal overlap", seg(0, 0, 4, 4), seg(2, 2, 6, 6), true},
    {"collinear end to end", seg(0, 0, 2, 0), seg(2, 0, 5, 0), true},
    {"collinear vertical end to end", seg(1, -3, 1, 0), seg(1, 0, 1, 7), true},
    {"collinear with a gap", seg(0, 0, 2, 0), seg(3, 0, 5, 0), false},
    {"collinear diagonal with a gap", seg(0, 0, 1, 1), seg(2, 2, 3, 3), false},

    // parallel
    {"parallel horizontals", seg(0, 0, 4, 0), seg(0, 1, 4, 1), false},
    {"parallel diagonals, boxes overlapping", seg(0, 0, 4, 4), seg(1, 0, 5, 4), false},

    // zero length
    {"point inside a segment", seg(2, 0, 2, 0), seg(0, 0, 4, 0), true},
    {"point inside a diagonal", seg(2, 2, 2, 2), seg(0, 0, 4, 4), true},
    {"point at an endpoint", seg(0, 0, 0, 0), seg(0, 0, 4, 4), true},
    {"point beside a segment", seg(2, 1, 2, 1), seg(0, 0, 4, 0), false},
    {"point in the box, off the line", seg(1, 3, 1, 3), seg(0, 0, 4, 4), false},
    {"point on the line beyond the end", seg(5, 5, 5, 5), seg(0, 0, 4, 4), false},
    {"two points at one place", seg(3, 3, 3, 3), seg(3, 3, 3, 3), true},
    {"two points apart", seg(3, 3, 3, 3), seg(3, 4, 3, 4), false},

    // large coordinates: a 32-bit cross product would wrap here
    {"large crossing", seg(-32768, -32768, 32767, 32767), seg(32767, -32768, -1, 0), true},
    {"large, apart", seg(-32768, -32768, 32767, 32767), seg(32767, -32768, 1, 0), false},
};

TEST(SegmentsTouch, Table)
{
    for (const TouchCase& c : touch_cases) {
        SCOPED_TRACE(c.name);
        // Neither the order of the segments nor of their endpoints matters.
        for (const Segment& s : {c.s, reversed(c.s)})
            for (const Segment& t : {c.t, reversed(c.t)}) {
                // Two directions of s, two of t and both argument orders make eight checks a row.
                EXPECT_EQ(segments_touch(s, t), c.touch);
                EXPECT_EQ(segments_touch(t, s), c.touch);
            }
    }
}

TEST(SegmentsTouch, LargeRowsDefeatAWrappedProduct)
{
    for (const TouchCase& c : touch_cases) {
        if (std::string_view(c.name).substr(0, 5) == "large") {
            SCOPED_TRACE(c.name);
            // In "large crossing" the side of (32767, -32768) is -65535 * 65535 = -4294836225,
            // which wraps to 131071. Its sign turns from -1 to 1, equal to that of the other end,
            // and the crossing is missed.
            EXPECT_NE(wrapped_touch(c.s, c.t), c.touch);
        }
    }
}

TEST(Orientation, SignOfTheSide)
{
    const Segment up = seg(0, 0, 0, 5);
    // Left of the direction of travel is positive: 0 * 2 - 5 * (-1) = 5.
    EXPECT_EQ(orientation(up, -1, 2), 1);
    EXPECT_EQ(orientation(up, 1, 2), -1);
    // The point lies beyond the end at y = 5 but still gives 0, since the side is taken from the
    // whole line, not the piece.
    EXPECT_EQ(orientation(up, 0, 9), 0);
    // Extreme coordinates, where dx * ey alone overflows 32 bits.
    const Segment diagonal = seg(-32768, -32768, 32767, 32767);
    EXPECT_EQ(orientation(diagonal, 32767, -32768), -1);
    EXPECT_EQ(orientation(diagonal, -32768, 32767), 1);
    EXPECT_EQ(orientation(diagonal, 12345, 12345), 0);
    EXPECT_EQ(orientation(seg(-32768, 0, 32767, 1), -32768, 1), 1);
}

TEST(RangesOverlap, ClosedRangesInEitherOrder)
{
    struct Row {
        int a1, a2, b1, b2;
        bool overlap;
    };
    // The ranges are closed, so sharing just 5 counts as overlap, while 5 and 6 stay apart though
    // they are neighbouring integers.
    const Row rows[] = {
        {0, 5, 6, 9, false}, {9, 6, 5, 0, false}, {0, 5, 5, 9, true},  {5, 0, 9, 5, true},
        {0, 9, 3, 4, true},  {3, 3, 3, 3, true},  {3, 3, 4, 4, false}, {-32768, 32767, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a1 << ' ' << r.a2 << ' ' << r.b1 << ' ' << r.b2);
        EXPECT_EQ(ranges_overlap(low_16(r.a1), low_16(r.a2), low_16(r.b1), low_16(r.b2)), r.overlap);
        EXPECT_EQ(ranges_overlap(low_16(r.b1), low_16(r.b2), low_16(r.a1), low_16(r.a2)), r.overlap);
    }
}

TEST(Low16, KeepsTheLowBitsTwosComplement)
{
    EXPECT_EQ(low_16(40000), -25536);
    EXPECT_EQ(low_16(65537), 1);
    EXPECT_EQ(low_16(65539), 3);
    EXPECT_EQ(low_16(70000), 4464);
    // Values below the range wrap upwards: -32769 + 65536 = 32767.
    EXPECT_EQ(low_16(-32769), 32767);
    EXPECT_EQ(low_16(-1), -1);
    EXPECT_EQ(low_16(INT32_MIN), 0);
}

}  // namespace
