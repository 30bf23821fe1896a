// The points' labels after the scan: tables of segments of every size, the
// largest over the whole 16-bit range where the cross products need more
// than 32 bits, vertical and horizontal ones, and points on their lines at
// lattice points within them, one step beside or beyond them, at their
// ends, on top of each other, and anywhere. The scan and the whole
// numbering must give the plain steps' labels field for field.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "segment_boxes.h"
#include "segments.h"
#include "segment_shapes.h"
#include "stepwise_numbering.h"

namespace {

int clamp16(int64_t v) { return static_cast<int>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// a_segment: long over the whole range, vertical, horizontal or short.
Segment a_segment(std::mt19937& rng, int span)
{
    auto coord = [&] { return -32768 + static_cast<int>(rng() % 65536); };
    const int x = coord(), y = coord(), d = 1 + static_cast<int>(rng() % span);
    switch (rng() % 4) {
    case 0: return seg(x, y, coord(), coord());
    case 1: return seg(x, y, x, clamp16(int64_t{y} + d));
    case 2: return seg(x, y, clamp16(int64_t{x} - d), y);
    default: return seg(x, y, clamp16(int64_t{x} + static_cast<int>(rng() % 41) - 20), clamp16(int64_t{y} + static_cast<int>(rng() % 41) - 20));
    }
}

// a_point: on a lattice point of segment s, or one step off it, or at one
// of its ends.
Segment a_point(std::mt19937& rng, const Segment& s)
{
    const int dx = s.x2 - s.x1, dy = s.y2 - s.y1, g = std::gcd(dx, dy);
    const int64_t k = g == 0 ? 0 : static_cast<int64_t>(rng() % (static_cast<unsigned>(g) + 1));
    int64_t x = s.x1 + (g == 0 ? 0 : k * dx / g), y = s.y1 + (g == 0 ? 0 : k * dy / g);
    switch (rng() % 4) {
    case 0: x += rng() % 2 ? 1 : -1; break;
    case 1: y += rng() % 2 ? 1 : -1; break;
    case 2: x = s.x2, y = s.y2; break;
    default: break;
    }
    return seg(clamp16(x), clamp16(y), clamp16(x), clamp16(y));
}

Shape segments_and_points(std::mt19937& rng, int n, int span)
{
    Shape shape;
    for (int i = 0; i < n; ++i) {
        if (i < 2 || rng() % 3 != 0) {
            shape.push_back(a_segment(rng, span));
            continue;
        }
        const Segment& earlier = shape[rng() % shape.size()];
        shape.push_back(earlier.x1 == earlier.x2 && earlier.y1 == earlier.y2 && rng() % 2 ? earlier : a_point(rng, earlier));
    }
    return shape;
}

void expect_same_as_steps(const Shape& shape, const std::string& name)
{
    auto steps = std::make_unique<SegmentTable>();
    steps->segment_count = static_cast<int16_t>(shape.size());
    std::copy(shape.begin(), shape.end(), steps->segments + 1);
    auto scanned = std::make_unique<SegmentTable>(*steps), numbered = std::make_unique<SegmentTable>(*steps);
    number_components_stepwise(*steps);
    number_by_scan(*scanned);
    number_components(*numbered);
    for (const SegmentTable* fast : {scanned.get(), numbered.get()}) {
        const std::string way = name + (fast == scanned.get() ? ", by the scan" : "");
        ASSERT_EQ(fast->component_count, steps->component_count) << way;
        for (size_t i = 1; i <= shape.size(); ++i)
            ASSERT_EQ(std::memcmp(&fast->segments[i], &steps->segments[i], sizeof(Segment)), 0)
                << way << ": segment " << i << " in " << fast->segments[i].component << ", not " << steps->segments[i].component;
    }
}

TEST(PointLabels, MatchTheStepsOnSegmentsOfEverySize)
{
    std::mt19937 rng(2027);
    int joined = 0;
    const int sets = 1500;
    for (int set = 0; set < sets; ++set) {
        const int span = set % 3 == 0 ? 30 : set % 3 == 1 ? 32767 : 65535;
        const Shape shape = segments_and_points(rng, set % 50 == 0 ? max_segments : 2 + static_cast<int>(rng() % 80), span);
        expect_same_as_steps(shape, "set " + std::to_string(set));
        if (HasFatalFailure())
            return;
        auto steps = std::make_unique<SegmentTable>();
        steps->segment_count = static_cast<int16_t>(shape.size());
        std::copy(shape.begin(), shape.end(), steps->segments + 1);
        number_components_stepwise(*steps);
        joined += steps->component_count < steps->segment_count;
    }
    EXPECT_GT(joined, sets * 9 / 10) << "most tables must have points on segments";
}

// pt: a point, a segment of zero length.
Segment pt(int x, int y) { return seg(x, y, x, y); }

// with_points_along adds, for each of `count` steps k past `from`, the
// point from + k * step: a row of points that may run past a segment's ends.
Shape with_points_along(Shape shape, int x, int y, int dx, int dy, int count)
{
    for (int k = 0; k < count; ++k)
        shape.push_back(pt(x + k * dx, y + k * dy));
    return shape;
}

// dropped_then_origin: twelve points on the first segment, so that the
// room drops them before the next eight segments, and eight others left;
// then two segments on lines through the origin, whose boxes hold the
// places the eight left had before, and after them one through the last
// of the eight. Past the room's points its places hold (0, 0), on every
// line through the origin.
Shape dropped_then_origin()
{
    Shape shape{seg(-100, 1000, 100, 1000)};
    shape = with_points_along(shape, -100, 1000, 1, 0, 12);
    shape = with_points_along(shape, 50, 10, 1, 0, 8);
    shape.push_back(seg(-60, -60, 60, 60));
    shape.push_back(seg(54, 9, 60, 10));
    for (int k = 0; k < 6; ++k)
        shape.push_back(seg(1000 + 10 * k, -1000, 1001 + 10 * k, -1000));
    shape.push_back(seg(57, 10, 57, 20));
    return shape;
}

// Each table puts points where a test of eight or sixteen points at a time
// could go wrong: where the cross products reach 2^31, where a span just
// passes 32767, on a segment's line beyond its box, at its ends, and in
// the room's last places.
TEST(PointLabels, MatchTheStepsAtTheEdgesOfTheLineTests)
{
    const struct {
        const char* name;
        Shape shape;
    } cases[] = {
        {"the whole width, a point at each end and beside them",
         {seg(-32768, -32768, 32767, 0), pt(32767, 0), pt(-32768, -32768), pt(32767, 1), pt(-32767, -32768), pt(-1, -16384)}},
        {"32767 on each axis, points at the corners of the range",
         {seg(-32768, -32768, -1, -1), pt(-1, -1), pt(-16384, -16384), pt(-2, 32767), pt(-32768, 32767), pt(-3, -3), pt(-1, -32768),
          pt(-32768, -32767), seg(32767, 32767, 0, 0), pt(32767, -32768), pt(16383, 16383), pt(1, 1), pt(0, 32767)}},
        {"32768 on one axis, the box test",
         {seg(-32768, 5, 0, 5), pt(0, 5), pt(-16384, 5), pt(-1, 6), pt(-32768, 4), seg(3, -32768, 3, 0), pt(3, 0), pt(3, -32768), pt(3, 1)}},
        {"32767 and 32768 across, the far ends",
         {seg(-16384, -16384, 16383, 16384), pt(16383, 16384), pt(-16384, -16384), seg(-16384, 100, 16384, 101), pt(16384, 101),
          pt(-16384, 100), pt(0, 100)}},
        {"vertical, its line above and below the box",
         with_points_along({seg(7, -3, 7, 3), pt(6, 0), pt(8, 0)}, 7, -20, 0, 1, 41)},
        {"diagonal, its line past both ends within the same sixteen",
         with_points_along({seg(0, 0, 10, 10), pt(5, 6), pt(3000, 3000), pt(-3000, -3000)}, -20, -20, 1, 1, 51)},
        {"horizontal, a long row of points beside and on it",
         with_points_along(with_points_along({seg(-5, 2, 40, 2), pt(-3000, 2), pt(3000, 2)}, -30, 2, 1, 0, 90), -30, 3, 1, 0, 90)},
        {"points only, some at one place", {pt(1, 1), pt(1, 1), pt(2, 2), pt(1, 1)}},
        {"points dropped, then lines through the origin", dropped_then_origin()},
    };
    for (const auto& c : cases) {
        expect_same_as_steps(c.shape, c.name);
        if (HasFatalFailure())
            return;
    }
}

// The segments are tested a room at a time, and eight at a time within it:
// tables of every length up to the greatest, where the last eight are cut
// short, with points on the first segments and on the last.
TEST(PointLabels, MatchTheStepsOnTablesOfEveryLength)
{
    std::mt19937 rng(61);
    for (const int n : {1, 7, 8, 9, 63, 64, 65, 71, 72, 993, 997, 999, int{max_segments}}) {
        Shape shape;
        for (int i = 0; i < n; ++i) {
            const bool point = i >= 2 && (i < 8 || i + 8 >= n || rng() % 5 == 0);
            shape.push_back(point ? a_point(rng, shape[rng() % 2 ? rng() % 2 : i - 1 - rng() % std::min(i, 2)]) : a_segment(rng, 40));
        }
        expect_same_as_steps(shape, "length " + std::to_string(n));
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
