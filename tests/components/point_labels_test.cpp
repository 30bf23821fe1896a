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

}  // namespace
