// Properties of the touch test and the numbering, against a slow model:
// segment intersection by solving for the crossing parameters exactly, and
// components by union-find over every pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "segment_shapes.h"
#include "segments.h"

namespace {

struct Vec {
    int64_t x, y;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
int64_t cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
int64_t dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// point_on: whether p lies on the closed segment from a to b (a may equal b).
bool point_on(Vec p, Vec a, Vec b)
{
    if (cross(b - a, p - a) != 0)
        return false;
    int64_t along = dot(p - a, b - a);
    return along >= 0 && along <= dot(b - a, b - a) && (a.x != b.x || a.y != b.y || (p.x == a.x && p.y == a.y));
}

// model_touch solves a + s(b - a) = c + t(d - c) for s and t in [0, 1],
// with Cramer's rule in integers; parallel and degenerate cases fall back
// to testing points against segments.
bool model_touch(const Segment& p, const Segment& q)
{
    Vec a{p.x1, p.y1}, b{p.x2, p.y2}, c{q.x1, q.y1}, d{q.x2, q.y2};
    int64_t denom = cross(b - a, d - c);
    if (denom != 0) {
        int64_t s = cross(c - a, d - c), t = cross(c - a, b - a);
        if (denom < 0)
            denom = -denom, s = -s, t = -t;
        return s >= 0 && s <= denom && t >= 0 && t <= denom;
    }
    // Parallel, collinear or degenerate: touching means an endpoint of one
    // lies on the other.
    return point_on(a, c, d) || point_on(b, c, d) || point_on(c, a, b) || point_on(d, a, b);
}

int find_root(std::vector<int>& parent, int i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// model_components: union-find over all touching pairs, each component
// numbered when its lowest segment is met.
std::vector<int> model_components(const SegmentTable& table)
{
    int n = table.segment_count;
    std::vector<int> parent(n + 1);
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (model_touch(table.segments[i], table.segments[j]))
                parent[find_root(parent, i)] = find_root(parent, j);
    std::vector<int> number(n + 1, 0), out;
    int next = 0;
    for (int i = 1; i <= n; ++i) {
        int& r = number[find_root(parent, i)];
        if (r == 0)
            r = ++next;
        out.push_back(r);
    }
    return out;
}

TEST(NumberingProperty, MatchesUnionFindOverExactIntersections)
{
    std::mt19937 rng(20240611);
    auto table = std::make_unique<SegmentTable>();
    const int sets = 10000;
    int multi_segment_components = 0;
    for (int set = 0; set < sets; ++set) {
        int range = set % 2 ? 4 : 12;  // small grids give many collinear and shared points
        table->segment_count = static_cast<int16_t>(rng() % 61);
        for (int i = 1; i <= table->segment_count; ++i)
            table->segments[i] = random_segment(rng, range);

        number_components(*table);
        std::vector<int> expected = model_components(*table), got;
        for (int i = 1; i <= table->segment_count; ++i)
            got.push_back(table->segments[i].component);
        ASSERT_EQ(got, expected) << "set " << set;
        int count = expected.empty() ? 0 : *std::max_element(expected.begin(), expected.end());
        ASSERT_EQ(table->component_count, count) << "set " << set;
        multi_segment_components += count < table->segment_count;
    }
    // The sets must not be all singletons, or the comparison proves little.
    EXPECT_GT(multi_segment_components, sets / 2);
}

TEST(NumberingProperty, MatchesUnionFindOnFullTables)
{
    // Short segments on a wide field: many components, some long chains,
    // spread over every block of the table.
    std::mt19937 rng(31);
    auto table = std::make_unique<SegmentTable>();
    for (int set = 0; set < 20; ++set) {
        table->segment_count = max_segments;
        std::uniform_int_distribution<int> coord(-200, 200), step(-12, 12);
        for (int i = 1; i <= max_segments; ++i) {
            int x = coord(rng), y = coord(rng);
            table->segments[i] = {low_16(x), low_16(y), low_16(x + step(rng)), low_16(y + step(rng)), 0};
        }
        number_components(*table);
        std::vector<int> expected = model_components(*table), got;
        for (int i = 1; i <= max_segments; ++i)
            got.push_back(table->segments[i].component);
        ASSERT_EQ(got, expected) << "set " << set;
        ASSERT_EQ(table->component_count, *std::max_element(expected.begin(), expected.end()));
        ASSERT_GT(table->component_count, 1);
        ASSERT_LT(table->component_count, max_segments * 9 / 10) << "too few contacts to prove much";
    }
}

TEST(TouchProperty, MatchesTheModelOverTheWholeRange)
{
    std::mt19937 rng(7);
    int touching = 0;
    const int pairs = 200000;
    for (int k = 0; k < pairs; ++k) {
        Segment s = random_segment(rng, 32768), t = random_segment(rng, 32768);
        // Half the pairs get an endpoint of t on the line through s, an
        // exact lattice point, so that near-misses and contacts are frequent.
        if (k % 2)
            on_line(rng, s, t);
        bool expected = model_touch(s, t);
        ASSERT_EQ(segments_touch(s, t), expected)
            << s.x1 << ' ' << s.y1 << ' ' << s.x2 << ' ' << s.y2 << " / " << t.x1 << ' ' << t.y1 << ' ' << t.x2 << ' ' << t.y2;
        touching += expected;
    }
    EXPECT_GT(touching, pairs / 10);
}

}  // namespace
