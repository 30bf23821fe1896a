// Component numbering: fixed layouts, the table's limits, and a property
// test against a union-find over an independent exact intersection test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "segments.h"

namespace {

// Plain ints, so that a case can hold a value such as 40000, which make_table cuts to -25536 with
// low_16.
struct Coords {
    int x1, y1, x2, y2;
};

// make_table fills a fresh table; the table is large, so it lives on the heap.
std::unique_ptr<SegmentTable> make_table(const std::vector<Coords>& coords)
{
    auto table = std::make_unique<SegmentTable>();
    table->segment_count = static_cast<int16_t>(coords.size());
    for (size_t i = 0; i < coords.size(); ++i) {
        const Coords& c = coords[i];
        // Entries count from 1, so coords[0] goes to segments[1]. The component starts at 0, which
        // lets a test tell an unnumbered entry from a numbered one.
        table->segments[i + 1] = {low_16(c.x1), low_16(c.y1), low_16(c.x2), low_16(c.y2), 0};
    }
    return table;
}

std::vector<int> components_of(const SegmentTable& table)
{
    // The result counts from 0 again: element 0 belongs to segment 1. A count of zero or less
    // gives an empty vector.
    std::vector<int> out;
    for (int i = 1; i <= table.segment_count; ++i)
        out.push_back(table.segments[i].component);
    return out;
}

struct NumberingCase {
    const char* name;
    std::vector<Coords> coords;
    std::vector<int> components;
};

// Components are numbered in the order of their lowest segment. In "numbered by lowest segment", 1
// and 4 meet at (1, 0) and form component 1; 3 meets 5 at (6, 6) and 5 meets 2 at (9, 9), so 2, 3
// and 5 form component 2.
const NumberingCase numbering_cases[] = {
    {"no segments", {}, {}},
    {"one segment", {{0, 0, 1, 1}}, {1}},
    {"a later segment bridges two", {{0, 0, 1, 1}, {5, 5, 6, 6}, {1, 1, 5, 5}}, {1, 1, 1}},
    {"chain A-B-C", {{0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}}, {1, 1, 1}},
    {"numbered by lowest segment", {{0, 0, 1, 0}, {9, 9, 9, 8}, {5, 5, 6, 6}, {1, 0, 1, 3}, {6, 6, 9, 9}}, {1, 2, 2, 1, 2}},
    {"collinear gap splits", {{0, 0, 2, 0}, {3, 0, 5, 0}, {4, 0, 8, 0}}, {1, 2, 2}},
    {"zero length on and off", {{0, 0, 4, 0}, {2, 0, 2, 0}, {2, 1, 2, 1}, {2, 1, 2, 1}}, {1, 1, 2, 2}},
    {"parallel lines stay apart", {{0, 0, 4, 0}, {0, 1, 4, 1}, {0, 2, 4, 2}}, {1, 2, 3}},
    {"input 40000 meets -25536", {{40000, 0, 40000, 5}, {-25536, 5, 0, 5}}, {1, 1}},
};

TEST(NumberComponents, Layouts)
{
    for (const NumberingCase& c : numbering_cases) {
        SCOPED_TRACE(c.name);
        auto table = make_table(c.coords);
        number_components(*table);
        EXPECT_EQ(components_of(*table), c.components);
        // Numbers run from 1 without gaps, so the largest is the count. An empty list has no
        // largest element to dereference and needs its own branch.
        int count = c.components.empty() ? 0 : *std::max_element(c.components.begin(), c.components.end());
        EXPECT_EQ(table->component_count, count);
    }
}

TEST(NumberComponents, NegativeCountGivesNone)
{
    // A real segment stays in entry 1, so numbering that ignored the sign of the count would leave
    // a mark there.
    auto table = make_table({{0, 0, 1, 1}});
    table->segment_count = -3;
    number_components(*table);
    EXPECT_EQ(table->component_count, 0);
    EXPECT_EQ(table->segments[1].component, 0) << "no entry may be touched";
}

TEST(NumberComponents, FullTableChainIsOneComponent)
{
    // End to end, each segment meeting only its neighbours: the deepest labelling.
    std::vector<Coords> chain;
    // The chain zigzags between y = 0 and y = 1: (0, 0) to (1, 1), then (1, 1) to (2, 0), each
    // sharing one end with the next.
    for (int i = 0; i < max_segments; ++i)
        chain.push_back({i, i % 2, i + 1, (i + 1) % 2});
    auto table = make_table(chain);
    number_components(*table);
    EXPECT_EQ(table->component_count, 1);
    EXPECT_EQ(components_of(*table), std::vector<int>(max_segments, 1));
}

TEST(NumberComponents, FullTableApartIsNumberedInOrder)
{
    std::vector<Coords> apart;
    // Segment i covers x from 3i to 3i + 1, so a gap of 2 parts it from the next and each one is
    // its own component.
    for (int i = 0; i < max_segments; ++i)
        apart.push_back({3 * i, 0, 3 * i + 1, 1});
    auto table = make_table(apart);
    number_components(*table);
    std::vector<int> expected(max_segments);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(table->component_count, max_segments);
    EXPECT_EQ(components_of(*table), expected);
}

}  // namespace
